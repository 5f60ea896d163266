#include "failuremessage.h"

#include "core/designflow.h"
#include "core/profiles.h"
#include "ui/shared/qtext.h"

#include <QStringList>

namespace varnholt {
namespace {

// The building kinds under which the row can be ticked and unticked.
QString kindsEnabling(int row) {
    QStringList captions;
    for (const BuildingKind& kind : buildingKinds) {
        if (!defaultCoefficients[row].byKind[kind.kind - 1].empty())
            captions << fromUtf8(kind.caption);
    }
    return captions.join(QStringLiteral("、"));
}

// A text pasted by mistake can be very long; the message shows its start.
QString shortened(const QString& text) {
    constexpr qsizetype shownCharacters = 40;
    return text.size() <= shownCharacters ? text : text.left(shownCharacters) + QStringLiteral("…");
}

} // namespace

QString failureMessage(const CalculationFailure& failure, const QString& textFound,
                       bool rowDisabled) {
    const QString name = fromUtf8(fixtureCatalogue[failure.row].name);
    if (!failure.field) {
        return QStringLiteral("“%1”的系数与数量相乘，或与前面各行相加，结果太大，"
                              "超出了可计算的范围，无法计算。\n\n请检查这一行的系数和数量。")
            .arg(name);
    }
    const QString field =
        *failure.field == Field::coefficient ? QStringLiteral("系数") : QStringLiteral("数量");
    if (rowDisabled && *failure.field == Field::coefficient && textFound.isEmpty()) {
        return QStringLiteral("“%1”已勾选，但它不属于当前选择的建筑性质，无法计算。\n\n"
                              "要取消这一勾选，请先选择包含该洁具的建筑性质（%2），"
                              "再取消勾选“%1”。")
            .arg(name, kindsEnabling(failure.row));
    }
    if (failure.cause == FailureCause::overflow) {
        return QStringLiteral("“%1”的%2“%3”太大，超出了可计算的范围，无法计算。")
            .arg(name, field, shortened(textFound));
    }
    if (textFound.trimmed().isEmpty())
        return QStringLiteral("“%1”的%2为空，无法计算。\n\n请输入一个数，例如 0.5。")
            .arg(name, field);
    return QStringLiteral("“%1”的%2“%3”不是一个数，无法计算。\n\n请输入一个数，例如 0.5 或 12。")
        .arg(name, field, shortened(textFound));
}

} // namespace varnholt
