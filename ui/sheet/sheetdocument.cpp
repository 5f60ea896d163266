#include "sheetdocument.h"

#include "sheetparts.h"
#include "sizingsection.h"
#include "ui/shared/qtext.h"
#include "ui/shared/standardwords.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

namespace varnholt {

using namespace sheetparts;

namespace {

const QString heading = QStringLiteral("建筑给水设计秒流量计算书");

} // namespace

namespace sheetparts {

// "q" with its subscript: "qg" as text, q<sub>g</sub> on the page.
QString symbol(QChar subscript, Target target) {
    return target == Target::clipboard ? QStringLiteral("q") + subscript
                                       : QStringLiteral("q<sub>%1</sub>").arg(subscript);
}

// A text of the program's words as HTML, its symbols qg, qg′ and q0 with their subscripts on the
// page.
QString wordsHtml(const QString& text, Target target) {
    QString html = text.toHtmlEscaped();
    if (target == Target::page) {
        static const QRegularExpression symbols(QStringLiteral("(?<![A-Za-z])q([g0])"));
        html.replace(symbols, QStringLiteral("q<sub>\\1</sub>"));
    }
    return html;
}

QString formulaLine(Target target) {
    return QStringLiteral("计算公式：%1 = Σ %2 · n · b (L/s)")
        .arg(symbol(u'g', target), symbol(u'0', target));
}

QString symbolsLine(Target target) {
    return QStringLiteral(
               "式中：%1 为设计秒流量 (L/s)；%2 为卫生洁具的额定流量 (L/s)；n 为卫生洁具的"
               "数量；b 为同时给水百分数（系数）。")
        .arg(symbol(u'g', target), symbol(u'0', target));
}

} // namespace sheetparts

namespace {

// The shares of the width where none are measured, at the table's 9 points: 卫生洁具 holds the
// longest name of the catalogue (洗脸盆、盥洗槽水龙头) on one line, a number column 15 characters
// of digits, 备注 the rest.
std::vector<Column> columns(Target target, const std::vector<double>& percents = {}) {
    std::vector<Column> all{
        {QStringLiteral("序号"), QString(), 6, true},
        {QStringLiteral("卫生洁具"), QString(), 21, false},
        {QStringLiteral("额定流量"), symbol(u'0', target) + QStringLiteral(" (L/s)"), 15, true},
        {QStringLiteral("数量"), QStringLiteral("n"), 15, true},
        {QStringLiteral("系数"), QStringLiteral("b"), 15, true},
        {QStringLiteral("%1·n·b").arg(symbol(u'0', target)), QStringLiteral("(L/s)"), 15, true},
        {QStringLiteral("备注"), QString(), 13, false}};
    if (percents.size() == all.size()) {
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i].percent = percents[i];
    }
    return all;
}

} // namespace

namespace sheetparts {

// A heading's text: its name and unit on one line, tags and all.
QString headingText(const Column& column) {
    return column.unit.isEmpty() ? column.name : column.name + u' ' + column.unit;
}

} // namespace sheetparts

namespace {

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

// The table's body as cells of text: a line per summed row, then the total.
std::vector<QStringList> bodyCells(const Sheet& sheet) {
    std::vector<QStringList> cells;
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

} // namespace

namespace sheetparts {

// A paragraph; `style` adds to it. The gap between two paragraphs is a bottom margin and a top
// margin, about 4 mm.
QString paragraph(const QString& html, const QString& style) {
    return QStringLiteral("<p style=\"line-height: 130%; margin-top: 6px; margin-bottom: 6px;%1\">"
                          "%2</p>")
        .arg(style, html);
}

// Points as the document's pixels, of which there are 96 an inch.
QString pixels(double points) {
    return QString::number(points * 96 / 72, 'f', 1) + QStringLiteral("px");
}

Piece line(const QString& text) {
    return {text, paragraph(text.toHtmlEscaped())};
}

// A line of the program's words, with the page's subscripts.
Piece words(const QString& text, Target target, const QString& style) {
    return {text, paragraph(wordsHtml(text, target), style)};
}

// A line whose wrapped lines start under its text, after the label: 工程名称：….
Piece labelled(const QString& label, const QString& text, double scale) {
    const double indent = label.size() * textPoints * scale;
    return {label + text,
            paragraph((label + text).toHtmlEscaped(),
                      QStringLiteral(" margin-left: %1; text-indent: -%1;").arg(pixels(indent)))};
}

QString cellHtml(const QString& tag, const QString& align, const QString& html, double percent,
                 const QString& style) {
    QString attributes = percent > 0 ? QStringLiteral(" width=\"%1%\"").arg(percent) : QString();
    if (!style.isEmpty())
        attributes += QStringLiteral(" style=\"%1\"").arg(style);
    return QStringLiteral("<%1 align=\"%2\" valign=\"middle\"%3>%4</%1>")
        .arg(tag, align, attributes, html);
}

QString headingHtml(const Column& column, Target target) {
    if (target == Target::clipboard)
        return headingText(column);
    // Each line of a heading stays whole.
    const QString name = QStringLiteral("<span style=\"white-space: nowrap;\">%1</span>");
    QString html = name.arg(column.name);
    if (!column.unit.isEmpty())
        html += QStringLiteral("<br>") + name.arg(column.unit);
    return html;
}

} // namespace sheetparts

namespace {

// A part of the table; the last one with the gap of two paragraphs' margins below it, which Qt
// would not give the paragraph after it.
QString tableStart(const SheetLayout& layout, bool newPage, bool last) {
    return QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"%1%\" "
                          "style=\"border-collapse: collapse; border-color: black; "
                          "font-size: %2pt; margin-bottom: %3px;%4\">")
        .arg(layout.tablePercent)
        .arg(tablePoints * layout.scale)
        .arg(last ? 12 : 0)
        .arg(newPage ? QStringLiteral(" page-break-before: always;") : QString());
}

} // namespace

namespace sheetparts {

// The breaks of the page's table `index`, none where the layout has none.
std::vector<int> breaksOf(const SheetLayout& layout, std::size_t index) {
    return index < layout.tableBreaks.size() ? layout.tableBreaks[index] : std::vector<int>{};
}

// A table of the page: its heading row and its body rows (each a row's cells as HTML), started
// again with its heading row before each body row in `breaks`; `plain` is its text, a tab between
// cells.
Piece tablePiece(const QString& headingRow, const QStringList& bodyRows, std::vector<int> breaks,
                 const SheetLayout& layout, const QString& plain) {
    // A break before the first row starts the whole table on a new page, its heading with it.
    const bool newPage = !breaks.empty() && breaks.front() == 0;
    if (newPage)
        breaks.erase(breaks.begin());
    Piece piece{plain, tableStart(layout, newPage, breaks.empty()) + headingRow};
    for (qsizetype row = 0; row < bodyRows.size(); ++row) {
        if (const auto at = std::find(breaks.begin(), breaks.end(), int(row)); at != breaks.end())
            piece.html += QStringLiteral("</table>") +
                          tableStart(layout, true, at + 1 == breaks.end()) + headingRow;
        piece.html += QStringLiteral("<tr>") + bodyRows[row] + QStringLiteral("</tr>");
    }
    piece.html += QStringLiteral("</table>");
    return piece;
}

QString headingCell(const QString& html, double percent) {
    // In the weight of the Chinese beside them: the Song face has no bold.
    return cellHtml(QStringLiteral("th"), QStringLiteral("center"), html, percent,
                    QStringLiteral("font-weight: normal;"));
}

} // namespace sheetparts

namespace {

// The fixtures' table, the page's table `index`.
Piece table(const Sheet& sheet, Target target, const SheetLayout& layout, std::size_t index) {
    const std::vector<Column> heads = columns(target, layout.columnPercents);
    QString headingRow = QStringLiteral("<tr>");
    QStringList headings;
    for (const Column& column : heads) {
        headingRow += headingCell(headingHtml(column, target), column.percent);
        headings << headingText(column).remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    }
    headingRow += QStringLiteral("</tr>");
    QString plain = headings.join(u'\t');
    QStringList rows;
    const std::vector<QStringList> body = bodyCells(sheet);
    for (std::size_t row = 0; row < body.size(); ++row) {
        QString cells;
        for (qsizetype column = 0; column < body[row].size(); ++column) {
            QString html = wordsHtml(body[row][column], target);
            if (column == 1 && row + 1 == body.size())
                html = QStringLiteral("合计 ") + symbol(u'g', target);
            cells += cellHtml(
                QStringLiteral("td"),
                heads[column].number ? QStringLiteral("right") : QStringLiteral("left"), html);
        }
        rows << cells;
        plain += u'\n' + body[row].join(u'\t');
    }
    return tablePiece(headingRow, rows, breaksOf(layout, index), layout, plain);
}

// The table of sizes tried: on the page as the sheet shows them, the chosen row marked; in the
// copy one row a size, each number cell its 15-digit value; the page's table `index`.
Piece sizesTable(const SizingTable& sizes, Target target, const SheetLayout& layout,
                 std::size_t index) {
    const bool page = target == Target::page;
    const QStringList& headings = page ? sizes.shownHeadings : sizes.copiedHeadings;
    QString headingRow = QStringLiteral("<tr>");
    for (qsizetype column = 0; column < headings.size(); ++column) {
        headingRow +=
            headingCell(page ? QStringLiteral("<span style=\"white-space: nowrap;\">%1</span>")
                                   .arg(headings[column])
                             : headings[column],
                        page ? sizes.percents[std::size_t(column)] : 0);
    }
    headingRow += QStringLiteral("</tr>");
    QString plain = headings.join(u'\t');
    QStringList rows;
    for (const SizingRow& row : sizes.rows) {
        const QStringList& cells = page ? row.shown : row.copied;
        QString html;
        for (qsizetype column = 0; column < cells.size(); ++column) {
            const bool number =
                page ? sizes.numbers[std::size_t(column)] : column + 1 < cells.size();
            html += cellHtml(
                QStringLiteral("td"), number ? QStringLiteral("right") : QStringLiteral("left"),
                // The verdict keeps its bold in the copy too.
                page                         ? row.shown[column]
                : column + 1 == cells.size() ? row.shown.back()
                                             : cells[column].toHtmlEscaped(),
                0, row.chosen && page ? QStringLiteral("background-color: #e8e8e8;") : QString());
        }
        rows << html;
        plain += u'\n' + QString(row.copied.join(u'\t'));
    }
    return tablePiece(headingRow, rows, breaksOf(layout, index), layout, plain);
}

QString totalLine(const SheetPage& page, Target target) {
    const QString total = QString::fromStdString(page.sheet.totalText);
    QString line = QStringLiteral("%1 = %2 L/s").arg(symbol(u'g', target), total);
    if (!page.shownResult.isEmpty() && page.shownResult != total)
        line += QStringLiteral("（结果栏显示为 %1）").arg(page.shownResult);
    return line;
}

} // namespace

namespace sheetparts {

// Four cells that the designer, the checker and the reviewer sign by hand, and the date.
Piece signatures(const SheetLayout& layout) {
    const QStringList roles{QStringLiteral("计算"), QStringLiteral("校对"), QStringLiteral("审核"),
                            QStringLiteral("日期")};
    Piece piece;
    piece.html = QStringLiteral("<p style=\"margin-top: 12px;\"></p><table border=\"1\" "
                                "cellspacing=\"0\" cellpadding=\"3\" width=\"%1%\" "
                                "style=\"border-collapse: collapse; border-color: black;\"><tr>")
                     .arg(layout.tablePercent);
    QStringList plain;
    for (const QString& role : roles) {
        // The cell's label at its top left, and below it room for a signature.
        piece.html +=
            QStringLiteral("<td width=\"25%\" style=\"padding-bottom: 40px;\">%1</td>").arg(role);
        plain << role;
    }
    piece.html += QStringLiteral("</tr></table>");
    piece.plain = plain.join(u'\t');
    return piece;
}

} // namespace sheetparts

namespace {

// The section 规范校核 after the qg line: its heading, then a paragraph each.
std::vector<Piece> checkSection(const Sheet& sheet, Target target) {
    std::vector<Piece> section{
        {checkSectionHeading(),
         QStringLiteral("<h3>%1</h3>").arg(checkSectionHeading().toHtmlEscaped())}};
    for (const QString& text : checkSectionLines(sheet))
        section.push_back(words(text, target));
    return section;
}

Piece sizingLine(const SizingLine& text, Target target) {
    QString html = target == Target::page ? text.html : text.plain.toHtmlEscaped();
    if (text.bold)
        html = QStringLiteral("<b>%1</b>").arg(html);
    return {text.plain, paragraph(html)};
}

// The section 管径计算 after 规范校核, where the designer has the pipe sized; its table, where it
// has one, is the page's table `index`, which it counts.
std::vector<Piece> sizingPieces(const SheetPage& page, Target target, const SheetLayout& layout,
                                std::size_t& index) {
    const std::optional<SizingSection> section = sizingSection(page.sheet, page.pipe, page.resetDn);
    if (!section)
        return {};
    std::vector<Piece> pieces{
        {sizingSectionHeading(),
         QStringLiteral("<h3>%1</h3>").arg(sizingSectionHeading().toHtmlEscaped())}};
    for (const SizingLine& text : section->before)
        pieces.push_back(sizingLine(text, target));
    if (section->table)
        pieces.push_back(sizesTable(*section->table, target, layout, index++));
    for (const SizingLine& text : section->after)
        pieces.push_back(sizingLine(text, target));
    return pieces;
}

// Under the qg line, in bold: the value to design with where it reads otherwise, or why there
// is none.
std::optional<Piece> designValue(const Sheet& sheet, Target target) {
    const std::optional<QString> text = designValueLine(sheet);
    if (!text)
        return std::nullopt;
    return Piece{*text, paragraph(QStringLiteral("<b>%1</b>").arg(wordsHtml(*text, target)))};
}

} // namespace

namespace sheetparts {

// What each part of the calculation comes from, under 计算依据, each line indented.
std::vector<Piece> basis(const QString& version, const SheetLayout& layout) {
    std::vector<Piece> lines{line(QStringLiteral("计算依据："))};
    const QString indent =
        QStringLiteral(" margin-left: %1;").arg(pixels(2 * textPoints * layout.scale));
    for (const QString& text : basisLines(version))
        lines.push_back({text, paragraph(text.toHtmlEscaped(), indent)});
    return lines;
}

void append(std::vector<Piece>& pieces, const std::vector<Piece>& more) {
    pieces.insert(pieces.end(), more.begin(), more.end());
}

QString htmlOf(const std::vector<Piece>& pieces) {
    QString html;
    for (const Piece& piece : pieces)
        html += piece.html;
    return html;
}

SheetClipboard clipboardOf(const std::vector<Piece>& pieces) {
    SheetClipboard texts{QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>"), {}};
    for (const Piece& piece : pieces) {
        texts.html += piece.html;
        texts.plainText += piece.plain + u'\n';
    }
    texts.html += QStringLiteral("</body></html>");
    return texts;
}

std::vector<Piece> working(const SheetPage& page, Target target, const SheetLayout& layout,
                           std::size_t& tableIndex) {
    const auto both = [target](const auto& text) {
        return Piece{text(Target::clipboard), paragraph(text(target))};
    };
    std::vector<Piece> all{table(page.sheet, target, layout, tableIndex++)};
    all.push_back(both([&page](Target t) { return totalLine(page, t); }));
    if (const std::optional<Piece> value = designValue(page.sheet, target))
        all.push_back(*value);
    append(all, checkSection(page.sheet, target));
    append(all, sizingPieces(page, target, layout, tableIndex));
    return all;
}

void closeWith(std::vector<Piece>& pieces, const SheetLayout& layout, const QString& version,
               const QDateTime& made) {
    // The last paragraph before the signatures starts a page where they would stand alone.
    if (layout.closingOnNewPage && pieces.back().html.startsWith(QStringLiteral("<p style=\"")))
        pieces.back().html.insert(10, QStringLiteral("page-break-before: always; "));
    pieces.push_back(signatures(layout));
    pieces.push_back(line(QStringLiteral("Varnholt %1，%2 生成")
                              .arg(version, made.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))));
}

} // namespace sheetparts

namespace {

// Every line of the page, in its order.
std::vector<Piece> pieces(const SheetPage& page, Target target, const SheetLayout& layout = {}) {
    // Each line's text is the clipboard's; its HTML, the target's.
    const auto both = [target](const auto& text) {
        return Piece{text(Target::clipboard), paragraph(text(target))};
    };
    std::vector<Piece> all{{heading, QStringLiteral("<h2 align=\"center\">%1</h2>").arg(heading)},
                           labelled(QStringLiteral("工程名称："), page.projectName, layout.scale),
                           line(QStringLiteral("建筑类别：") + fromUtf8(page.sheet.kindCaption))};
    append(all, basis(page.version, layout));
    all.push_back(both(formulaLine));
    all.push_back(both(symbolsLine));
    std::size_t tableIndex = 0;
    append(all, working(page, target, layout, tableIndex));
    closeWith(all, layout, page.version, page.made);
    return all;
}

} // namespace

QString sheetHtml(const SheetPage& page, const SheetLayout& layout) {
    return htmlOf(pieces(page, Target::page, layout));
}

QFont tableFace(const QFont& face, double scale) {
    QFont font = face;
    font.setPointSizeF(tablePoints * scale);
    return font;
}

std::vector<double> columnPercents(const SheetPage& page, const QFont& face,
                                   const QPaintDevice* device, double tableWidth) {
    return columnPercents(std::vector<const Sheet*>{&page.sheet}, face, device, tableWidth);
}

std::vector<double> columnPercents(const std::vector<const Sheet*>& sheets, const QFont& face,
                                   const QPaintDevice* device, double tableWidth) {
    const QFontMetricsF metrics(face, device);
    const std::vector<Column> heads = columns(Target::clipboard);
    std::vector<double> widths(heads.size(), 0.0);
    const auto widen = [&](std::size_t column, const QString& text) {
        widths[column] = std::max(widths[column], metrics.horizontalAdvance(text));
    };
    for (std::size_t column = 0; column < heads.size(); ++column) {
        widen(column, heads[column].name);
        widen(column, heads[column].unit);
    }
    for (const Fixture& fixture : fixtureCatalogue)
        widen(1, fromUtf8(fixture.name));
    for (const Sheet* sheet : sheets) {
        for (const QStringList& row : bodyCells(*sheet)) {
            for (std::size_t column = 0; column < 6; ++column)
                widen(column, row[qsizetype(column)]);
        }
    }
    // A cell's padding and rules, 3 and 1 pixels a side, and a pixel to spare.
    const double dpi = device ? device->logicalDpiX() : 96.0;
    const double padding = 10 * dpi / 96;
    std::vector<double> percents;
    double taken = 0;
    for (std::size_t column = 0; column + 1 < heads.size(); ++column) {
        percents.push_back((widths[column] + padding) / tableWidth * 100);
        taken += percents.back();
    }
    percents.push_back(std::max(100 - taken, 10.0));
    return percents;
}

SheetClipboard sheetClipboard(const SheetPage& page) {
    return clipboardOf(pieces(page, Target::clipboard));
}

QString sheetTitle(const SheetPage& page) {
    QStringList parts{QStringLiteral("计算书")};
    if (!page.projectName.trimmed().isEmpty())
        parts << page.projectName.trimmed();
    parts << fromUtf8(page.sheet.kindCaption);
    return parts.join(QStringLiteral(" – "));
}

} // namespace varnholt
