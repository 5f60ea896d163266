#include "sheetdocument.h"

#include "ui/shared/qtext.h"
#include "ui/shared/standardwords.h"

#include <QStringList>

#include <vector>

namespace varnholt {
namespace {

const QString heading = QStringLiteral("建筑给水设计秒流量计算书");
const QString formula = QStringLiteral("qg = Σ q0 · n · b (L/s)");
const QString symbols = QStringLiteral(
    "式中：qg 为设计秒流量 (L/s)；q0 为卫生洁具的额定流量 (L/s)；n 为卫生洁具的数量；"
    "b 为同时给水百分数（系数）。");
const QStringList columns{
    QStringLiteral("序号"),   QStringLiteral("卫生洁具"), QStringLiteral("额定流量 q0 (L/s)"),
    QStringLiteral("数量 n"), QStringLiteral("系数 b"),   QStringLiteral("q0·n·b (L/s)"),
    QStringLiteral("备注")};

// A heading breaks before its unit, never inside it.
QString headingHtml(const QString& heading) {
    const qsizetype unit = heading.indexOf(QStringLiteral(" ("));
    if (unit < 0)
        return heading.toHtmlEscaped();
    return heading.left(unit).toHtmlEscaped() + QStringLiteral("<br>") +
           heading.mid(unit + 1).toHtmlEscaped();
}

// A line's remarks, joined by "；": an overwritten coefficient with its default, the per-metre
// row, then each hint.
QString remarks(const SheetLine& line) {
    QStringList parts;
    if (line.replacedDefaultText)
        parts << QStringLiteral("改写，默认 ") + QString::fromStdString(*line.replacedDefaultText);
    if (line.perMetre)
        parts << QStringLiteral("数量为管长 (m)，q0 按每米计");
    for (const InputHint hint : line.hints)
        parts << hintText(hint);
    return parts.join(QStringLiteral("；"));
}

// The table's rows as cells of text: the heading, a line per summed row, the total.
std::vector<QStringList> tableCells(const Sheet& sheet) {
    std::vector<QStringList> cells{columns};
    int number = 0;
    for (const SheetLine& line : sheet.lines) {
        cells.push_back({QString::number(++number), fromUtf8(line.fixtureName),
                         QString::fromStdString(line.ratedFlowText),
                         QString::fromStdString(line.quantityText),
                         QString::fromStdString(line.coefficientText),
                         QString::fromStdString(line.productText), remarks(line)});
    }
    cells.push_back({QString(), QStringLiteral("合计 qg"), QString(), QString(), QString(),
                     QString::fromStdString(sheet.totalText), QString()});
    return cells;
}

QString kindLine(const Sheet& sheet) {
    return QStringLiteral("建筑类别：") + fromUtf8(sheet.kindCaption);
}

QString totalLine(const SheetPage& page) {
    const QString total = QString::fromStdString(page.sheet.totalText);
    QString line = QStringLiteral("qg = %1 L/s").arg(total);
    if (!page.shownResult.isEmpty() && page.shownResult != total)
        line += QStringLiteral("（结果栏显示为 %1）").arg(page.shownResult);
    return line;
}

QString footerLine(const SheetPage& page) {
    return QStringLiteral("Varnholt %1，%2 生成")
        .arg(page.version, page.made.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

QString projectLine(const SheetPage& page) {
    return QStringLiteral("工程名称：") + page.projectName;
}

QString paragraph(const QString& text) {
    return QStringLiteral(
               "<p style=\"line-height: 130%; margin-top: 6px; margin-bottom: 6px;\">%1</p>")
        .arg(text.toHtmlEscaped());
}

// Columns of numbers are set right, so that their digits line up.
bool numberColumn(qsizetype column) {
    return column == 0 || (column >= 2 && column <= 5);
}

QString htmlTable(const Sheet& sheet) {
    QString html =
        QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\" "
                       "style=\"border-collapse: collapse; border-color: black;\">");
    const std::vector<QStringList> cells = tableCells(sheet);
    for (std::size_t row = 0; row < cells.size(); ++row) {
        const bool head = row == 0;
        html += QStringLiteral("<tr>");
        for (qsizetype column = 0; column < cells[row].size(); ++column) {
            const QString align =
                head ? QStringLiteral("center")
                     : (numberColumn(column) ? QStringLiteral("right") : QStringLiteral("left"));
            const QString& text = cells[row][column];
            html += QStringLiteral("<%1 align=\"%2\">%3</%1>")
                        .arg(head ? QStringLiteral("th") : QStringLiteral("td"), align,
                             head ? headingHtml(text) : text.toHtmlEscaped());
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

QString checkSectionHtml(const Sheet& sheet) {
    QString html = QStringLiteral("<h3>%1</h3>").arg(checkSectionHeading().toHtmlEscaped());
    for (const QString& line : checkSectionLines(sheet))
        html += paragraph(line);
    return html;
}

} // namespace

QString sheetHtml(const SheetPage& page) {
    return QStringLiteral("<h2 align=\"center\">%1</h2>").arg(heading) +
           paragraph(projectLine(page)) + paragraph(kindLine(page.sheet)) +
           paragraph(QStringLiteral("计算公式：") + formula) + paragraph(symbols) +
           htmlTable(page.sheet) + paragraph(totalLine(page)) + checkSectionHtml(page.sheet) +
           paragraph(footerLine(page));
}

SheetClipboard sheetClipboard(const SheetPage& page) {
    const QStringList lines{heading, projectLine(page), kindLine(page.sheet),
                            QStringLiteral("计算公式：") + formula};
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>");
    QString plain;
    for (const QString& line : lines) {
        html += paragraph(line);
        plain += line + QLatin1Char('\n');
    }
    html += htmlTable(page.sheet);
    for (const QStringList& row : tableCells(page.sheet))
        plain += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    html += checkSectionHtml(page.sheet);
    plain += checkSectionHeading() + QLatin1Char('\n');
    for (const QString& line : checkSectionLines(page.sheet))
        plain += line + QLatin1Char('\n');
    html += paragraph(footerLine(page)) + QStringLiteral("</body></html>");
    plain += footerLine(page) + QLatin1Char('\n');
    return {html, plain};
}

} // namespace varnholt
