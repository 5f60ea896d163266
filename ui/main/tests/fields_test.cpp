#include "ui/main/fields.h"
#include "ui/main/mainwindow.h"
#include "ui/shared/tests/widgettest.h"

#include <QAccessible>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

using namespace varnholt;
using testsupport::find;

namespace {

// A run of columns with ink, in device pixels, and the rows that its ink spans.
struct InkRun {
    int left;
    int right;
    int top;
    int bottom;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// The runs of ink inside the field's frame, left to right, as painted at the screen's scale.
// Ink is at least a quarter as far from the grey background, the field's commonest colour, as
// the text's strongest pixel: at 1× the dots of an ellipsis are mid-grey.
std::vector<InkRun> paintedInk(QWidget& field) {
    const QImage image = field.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int inset = int(std::ceil(2 * image.devicePixelRatio()));
    const QRect inside = image.rect().adjusted(inset, inset, -inset, -inset);
    std::map<int, int> greys;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++greys[qGray(image.pixel(x, y))];
    const int background =
        std::max_element(greys.begin(), greys.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    int strongest = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            strongest = std::max(strongest, std::abs(qGray(image.pixel(x, y)) - background));
    const int threshold = std::max(16, strongest / 4);
    std::vector<InkRun> runs;
    bool inRun = false;
    for (int x = inside.left(); x <= inside.right(); ++x) {
        int top = -1;
        int bottom = -1;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            if (std::abs(qGray(image.pixel(x, y)) - background) >= threshold) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        }
        if (top < 0) {
            inRun = false;
        } else if (inRun) {
            InkRun& run = runs.back();
            run.right = x;
            run.top = std::min(run.top, top);
            run.bottom = std::max(run.bottom, bottom);
        } else {
            runs.push_back({x, x, top, bottom});
            inRun = true;
        }
    }
    return runs;
}

// What a person reads as an ellipsis: the ink ends in three dots alike, each small against the
// font's height.
bool endsInAnEllipsis(const std::vector<InkRun>& runs, qreal fontPixels) {
    if (runs.size() < 4)
        return false;
    const InkRun* dots = &runs[runs.size() - 3];
    for (int i = 0; i < 3; ++i) {
        if (dots[i].width() > fontPixels / 4 || dots[i].height() > fontPixels / 4)
            return false;
        if (std::abs(dots[i].width() - dots[0].width()) > 1 ||
            std::abs(dots[i].height() - dots[0].height()) > 1 ||
            std::abs(dots[i].top - dots[0].top) > 1)
            return false;
    }
    return true;
}

QString accessibleDescription(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Description) : QString();
}

} // namespace

class FieldsTest : public QObject {
    Q_OBJECT

private slots:
    void fieldShowsThatItIsCut_data();
    void fieldShowsThatItIsCut();
};

void FieldsTest::fieldShowsThatItIsCut_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cut"); // in a field 41 pixels wide, in its 12-pixel face

    // Full-width digits are as wide as the face's em: two of them and a point fill the field.
    QTest::newRow("０。６５, as an input method types 0.65: cut")
        << QStringLiteral("０。６５") << true;
    QTest::newRow("0.123456: cut") << QStringLiteral("0.123456") << true;
    QTest::newRow("0.65: whole") << QStringLiteral("0.65") << false;
    QTest::newRow("１: whole") << QStringLiteral("１") << false;
}

// On the main window's quantity field as designed, at the screen's scale: without the focus a
// text too wide shows its start and an ellipsis, read off the painted field, and its tool tip
// and accessible description give the whole text; with the focus it edits as a line edit does.
void FieldsTest::fieldShowsThatItIsCut() {
    QFETCH(QString, text);
    QFETCH(bool, cut);
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::mouseClick(find<QRadioButton>(window, QStringLiteral("Option8")), Qt::LeftButton);
    auto* field = find<InputField>(window, "shulih", 4);
    field->setFocus();
    field->selectAll();
    field->insert(text);
    QCOMPARE(field->cursorPosition(), text.size());
    find<QPushButton>(window, QStringLiteral("Command3"))->setFocus();
    QVERIFY(!field->hasFocus());

    const qreal fontPixels = QFontInfo(field->font()).pixelSize() * field->devicePixelRatioF();
    const std::vector<InkRun> ink = paintedInk(*field);
    QVERIFY(!ink.empty());
    QCOMPARE(field->text(), text);
    if (cut) {
        QVERIFY2(endsInAnEllipsis(ink, fontPixels), qPrintable(field->shownText()));
        // The start shows: what stands before the ellipsis begins the text.
        const QString shown = field->shownText();
        QVERIFY2(shown.endsWith(u'…') && shown.size() > 1 && text.startsWith(shown.chopped(1)),
                 qPrintable(shown));
        QCOMPARE(field->toolTip(), text);
        QCOMPARE(accessibleDescription(field), text);
    } else {
        QVERIFY(!endsInAnEllipsis(ink, fontPixels));
        QCOMPARE(field->shownText(), text);
        QCOMPARE(field->toolTip(), QString());
        QCOMPARE(accessibleDescription(field), QString());
    }

    // With the focus back, the field paints its own text, cursor and all, and edits it.
    field->setFocus();
    QVERIFY(field->hasFocus());
    QVERIFY(!endsInAnEllipsis(paintedInk(*field), fontPixels));
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(field->text(), text.chopped(1));
}

int main(int argc, char* argv[]) {
    return testsupport::runWidgetTest<FieldsTest>(argc, argv);
}

#include "fields_test.moc"
