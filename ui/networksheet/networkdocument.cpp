/*
 * Builds the calculation sheet of a water supply network as a list of pieces, each pairing a plain
 * text with its HTML. networkPage calculates once and stores the results beside the inputs; the
 * other functions only read that page and match a section to its result by index. Part 0 holds the
 * summary table and the route, and part n the working of section n - 1. One part can be rendered
 * alone, or pieces joins them all into one text. The Target handed down through the calls chooses
 * between the page's rounded figures and subscripts and the copy's longer figures and plain
 * symbols.
 */
#include "networkdocument.h"

#include "core/format.h"
#include "core/profiles.h"
#include "ui/shared/failuremessage.h"
#include "ui/shared/qtext.h"
#include "ui/sheet/sheetparts.h"
#include "ui/sheet/sizingsection.h"

#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace varnholt {

using namespace sheetparts;

namespace {

const QString heading = QStringLiteral("建筑给水管网水力计算书");
const QString routeHeading = QStringLiteral("最不利管路及所需压力");
const QString workingsHeading = QStringLiteral("各管段计算");

// A value's 15-significant-digit text, as the copy's cells hold it.
QString digits(double value) {
    // The formatter may return no text for a value; a question mark then stands in its place.
    return QString::fromStdString(formatDesignFlow(value).value_or("?"));
}

QString shown(const std::string& text) {
    return QString::fromStdString(text);
}

QString kindCaption(int kind) {
    // Kinds count from 1, so kind 1 reads buildingKinds[0]. Kind 0, a negative kind or one past
    // the table gives an empty caption instead of an index out of range.
    return kind >= 1 && kind <= int(buildingKinds.size())
               ? fromUtf8(buildingKinds[std::size_t(kind - 1)].caption)
               : QString();
}

QString noHeadLossReason(NoHeadLoss why) {
    // There is no default case, so a compiler that checks enum switches can point out a newly
    // added reason; the return after the switch covers a value that matches none.
    switch (why) {
    case NoHeadLoss::calculationFails:
        return QStringLiteral("设计秒流量不能计算");
    case NoHeadLoss::sizingFails:
        return QStringLiteral("管径不能计算");
    case NoHeadLoss::noLength:
        return QStringLiteral("未填写管长 L");
    case NoHeadLoss::notSized:
        return QStringLiteral("设为不计算管径");
    }
    return {};
}

// The program's words with the page's subscripts: qg, q0 and H1 to H4.
QString termsHtml(const QString& text, Target target) {
    // The subscripts for H go in after wordsHtml, since tags inserted earlier would be part of the
    // text it converts. The pattern wants a digit from 1 to 4 and no Latin letter in front: "H2"
    // becomes H with a subscript 2, while the total "H" and a word such as "DH2" stay as they are.
    QString html = wordsHtml(text, target);
    if (target == Target::page) {
        static const QRegularExpression terms(QStringLiteral("(?<![A-Za-z])H([1-4])"));
        html.replace(terms, QStringLiteral("H<sub>\\1</sub>"));
    }
    return html;
}

Piece termsLine(const QString& text, Target target, bool bold = false) {
    // Only the HTML half carries subscripts and bold; the text half stays exactly as passed in.
    const QString html = termsHtml(text, target);
    return {text, paragraph(bold ? QStringLiteral("<b>%1</b>").arg(html) : html)};
}

// The hydraulic table's columns; its shares fit a landscape page and the window alike.
std::vector<Column> hydraulicColumns(Target target) {
    const QString qg = symbol(u'g', target);
    const QString dj =
        target == Target::page ? QStringLiteral("d<sub>j</sub>") : QStringLiteral("dj");
    // The order here is the order of the cells in hydraulicRow, and the three column constants
    // below index into it, so a column added or moved must change in all of these. The shares are
    // percentages and add up to 100. The last field marks number columns, which hydraulicTable
    // aligns right.
    return {{QStringLiteral("管段"), QString(), 9, false},
            {QStringLiteral("建筑性质"), QString(), 13, false},
            {qg, QStringLiteral("(L/s)"), 9, true},
            {qg + QStringLiteral("′"), QStringLiteral("(L/s)"), 8, true},
            {QStringLiteral("管材"), QString(), 12, false},
            {QStringLiteral("DN"), QString(), 6, true},
            {dj, QStringLiteral("(mm)"), 7, true},
            {QStringLiteral("v"), QStringLiteral("(m/s)"), 7, true},
            {QStringLiteral("i"), QStringLiteral("(kPa/m)"), 8, true},
            {QStringLiteral("L"), QStringLiteral("(m)"), 7, true},
            {QStringLiteral("h"), QStringLiteral("(kPa)"), 7, true},
            {QStringLiteral("最不利"), QString(), 7, false}};
}

// Counted from 0: column 2 is qg, column 5 is DN and column 10 is h. A calculation that fails
// blanks everything from column 2; a missing or failed sizing only from column 5, which leaves the
// flows and the material in place.
constexpr qsizetype firstFlowColumn = 2;
constexpr qsizetype firstSizeColumn = 5;
constexpr qsizetype lastNumberColumn = 10;

// A section's row: its cells as text (the page's shown digits, or the copy's 15 digits), and
// where a reason stands across number cells instead of them.
struct HydraulicRow {
    QStringList cells;
    qsizetype spanFrom = -1; // the reason's cell; the span runs to lastNumberColumn
};

// Fills the cells from left to right as far as the section's calculation got, and returns early
// with a reason at the first stage that gives no result.
HydraulicRow hydraulicRow(const Section& section, const SectionResult& result, Target target) {
    const bool page = target == Target::page;
    // A number cell without a value: a dash on the page, empty in the copy, so that a
    // spreadsheet's sum skips it.
    const QString none = page ? QStringLiteral("—") : QString();
    HydraulicRow row;
    row.cells = QStringList(12, QString());
    // Name, building kind and route mark depend on no result, so they are set before any early
    // return and appear on failed rows too.
    row.cells[0] = fromUtf8(section.name);
    row.cells[1] = kindCaption(section.kind);
    row.cells[11] = section.onRoute ? QStringLiteral("是") : QString();
    // The reason sits in the first cell of the span and the cells after it stay empty, so the row
    // keeps its 12 cells whatever happened.
    const auto across = [&row](qsizetype from, const QString& reason) {
        row.spanFrom = from;
        row.cells[from] = reason;
    };
    const auto* sheet = std::get_if<Sheet>(&result.calculation);
    if (!sheet) {
        across(firstFlowColumn,
               sectionFailureReason(section, std::get<CalculationFailure>(result.calculation)));
        return row;
    }
    row.cells[2] = shown(sheet->totalText);
    row.cells[3] = result.designValueText ? shown(*result.designValueText) : none;
    row.cells[4] = materialCaption(section.pipe.material);
    // No sizing at all means that the section is set not to be sized, which is different from a
    // sizing that was tried and failed below.
    if (!result.sizing) {
        across(firstSizeColumn, QStringLiteral("不计算管径"));
        return row;
    }
    // The sizing is an optional around a variant; get_if needs a pointer to the variant itself,
    // hence the dereference followed by the address. The failure must be ruled out before std::get
    // below, which throws on the wrong alternative.
    if (const auto* failure = std::get_if<SizingFailure>(&*result.sizing)) {
        across(firstSizeColumn, sizingFailureLine(*failure, section.pipe));
        return row;
    }
    const ChosenSize& chosen = std::get<PipeSizing>(*result.sizing).chosen;
    row.cells[5] = chosen.size.dn ? QString::number(*chosen.size.dn) : none;
    row.cells[6] = page ? shown(chosen.size.innerText) : digits(chosen.size.innerMm);
    row.cells[7] = page ? shown(chosen.size.velocityText) : digits(chosen.size.velocityMps);
    // The over-limit mark goes on the page alone: in the copy it would turn the velocity cell into
    // text, which a spreadsheet does not add or compare as a number.
    if (page && chosen.overLimit)
        row.cells[7] += QStringLiteral(" 超限");
    row.cells[8] = page ? shown(chosen.frictionPerMText) : digits(chosen.frictionKpaPerM);
    row.cells[9] = chosen.headLoss ? digits(chosen.headLoss->lengthM) : none;
    // The head loss holds either a value or the reason for having none. The table shows only a
    // dash or an empty cell for the latter; routePieces spells the reason out for sections on the
    // route.
    const auto* loss = std::get_if<ShownValue>(&result.headLoss);
    row.cells[10] = loss ? (page ? shown(loss->text) : shown(loss->fullText)) : none;
    return row;
}

// The hydraulic table, the page's first: a row per section.
Piece hydraulicTable(const NetworkPage& page, Target target, const SheetLayout& layout) {
    const std::vector<Column> heads = hydraulicColumns(target);
    QString headingRow = QStringLiteral("<tr>");
    QStringList headings;
    for (const Column& column : heads) {
        headingRow += headingCell(headingHtml(column, target), column.percent);
        // Heading text can carry tags for its subscripts; they are stripped here because this line
        // goes into the plain text.
        headings << headingText(column).remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    }
    headingRow += QStringLiteral("</tr>");
    QString plain = headings.join(u'\t');
    QStringList rows;
    for (std::size_t index = 0; index < page.sections.size(); ++index) {
        const HydraulicRow row =
            hydraulicRow(page.sections[index], page.network.sections[index], target);
        QString cells;
        for (qsizetype column = 0; column < row.cells.size(); ++column) {
            if (column == row.spanFrom) {
                // The span covers the reason's column up to column 10, both included: from 5 it is
                // 10 - 5 + 1 = 6 cells, from 2 it is 9. The reason is filled in last, so a percent
                // sign with a digit inside it is not taken for a placeholder.
                cells +=
                    QStringLiteral("<td colspan=\"%1\" align=\"left\" valign=\"middle\">%2</td>")
                        .arg(lastNumberColumn - column + 1)
                        .arg(row.cells[column].toHtmlEscaped());
                // The loop's own increment then moves on to column 11, the route mark, so the
                // cells under the span are not written a second time.
                column = lastNumberColumn;
                continue;
            }
            // The name is the designer's text, kept as typed; the headings' symbols are the
            // program's.
            const QString html = column == 0 ? row.cells[column].toHtmlEscaped()
                                             : wordsHtml(row.cells[column], target);
            cells += cellHtml(QStringLiteral("td"),
                              heads[std::size_t(column)].number ? QStringLiteral("right")
                                                                : QStringLiteral("left"),
                              html);
        }
        rows << cells;
        // The plain text writes out the empty cells beneath a span as well, so each row has the
        // same 11 tabs and the columns stay aligned when pasted.
        plain += u'\n' + row.cells.join(u'\t');
    }
    // The hydraulic table is the first table of its part, so its breaks are those at index 0.
    return tablePiece(headingRow, rows, breaksOf(layout, 0), layout, plain);
}

QString sectionNames(const NetworkPage& page, const std::vector<std::size_t>& indices) {
    QStringList names;
    // The indices point into page.sections. Two sections A and B come out as “A”、“B”.
    for (const std::size_t index : indices)
        names << QStringLiteral("“%1”").arg(fromUtf8(page.sections[index].name));
    return names.join(QStringLiteral("、"));
}

// A system input's line: its value and source, or that it counts as 0, or why it cannot be used.
struct InputTerm {
    // The last two members are references into the NetworkPage, so a term must not outlive the
    // page. It is meant to be built in the call that uses it.
    QString symbol;
    QString unit;
    QString source;
    const SystemInput& input;
    const std::string& typed;
};

QString inputLine(const InputTerm& term, const std::optional<ShownValue>& asKpa = std::nullopt) {
    // The fault is checked first because a faulty input holds no number, and the std::get<double>
    // further down would throw on it. All replacements go into one arg call, so a percent sign in
    // the designer's typed text is not expanded by a later one.
    if (const auto* fault = std::get_if<FieldFault>(&term.input.read))
        return QStringLiteral("%1，不计算 H。（%2）")
            .arg(fieldFaultText(*fault, term.symbol, fromUtf8(term.typed)), term.source);
    if (term.input.blank)
        return QStringLiteral("%1：未填，按 0 计（%2）").arg(term.symbol, term.source);
    QString text = QStringLiteral("%1 = %2 %3")
                       .arg(term.symbol, digits(std::get<double>(term.input.read)), term.unit);
    // Given for H1 alone, which is typed in metres and needs its conversion to kPa shown; H3 and
    // H4 are already in kPa. Without a converted value the line ends at the typed unit.
    if (asKpa)
        text += QStringLiteral("，%1 × %2 = %3 kPa")
                    .arg(term.symbol, digits(kpaPerMetreOfWater), shown(asKpa->text));
    return text + QStringLiteral("（%1）").arg(term.source);
}

// The route, H2 = Σh, each of H1, H3 and H4 with its source, and H in kPa and MPa.
std::vector<Piece> routePieces(const NetworkPage& page, Target target) {
    const NetworkResult& network = page.network;
    std::vector<Piece> pieces{
        {routeHeading, QStringLiteral("<h3>%1</h3>").arg(routeHeading.toHtmlEscaped())},
        termsLine(QStringLiteral("计算公式：H = H1 × %1 + H2 + H3 + H4 (kPa)")
                      .arg(digits(kpaPerMetreOfWater)),
                  target)};
    // Set only once the sum for H2 has been written. The end of the function uses it to tell
    // whether a line about H is still owed and whether the rounding note applies.
    bool routeAdds = false;
    if (network.route.empty()) {
        pieces.push_back(
            termsLine(QStringLiteral("未选最不利管路：不计算 H2 及 H。"), target, true));
    } else {
        pieces.push_back(termsLine(QStringLiteral("最不利管路：%1（按水力计算表的顺序）")
                                       .arg(sectionNames(page, network.route)),
                                   target));
        // Each gap gets its own line with its reason, and one bold line then closes the list. A
        // gap is expected to hold a NoHeadLoss; std::get throws if it holds a value.
        for (const std::size_t gap : network.routeGaps) {
            pieces.push_back(termsLine(
                QStringLiteral("最不利管路上的管段“%1”没有水头损失 h：%2。")
                    .arg(fromUtf8(page.sections[gap].name),
                         noHeadLossReason(std::get<NoHeadLoss>(network.sections[gap].headLoss))),
                target));
        }
        if (!network.routeGaps.empty()) {
            pieces.push_back(termsLine(QStringLiteral("不计算 H2 及 H。"), target, true));
        } else if (network.routeLoss) {
            routeAdds = true;
            QStringList parts;
            // Reached only without gaps, so each section of the route has a value to read. Losses
            // of 1.2 and 3.4 give "H2 = Σh = 1.2 + 3.4 = 4.6 kPa"; the total is the network's own
            // result and is not added up from these texts.
            for (const std::size_t index : network.route)
                parts << shown(std::get<ShownValue>(network.sections[index].headLoss).text);
            pieces.push_back(termsLine(
                QStringLiteral("H2 = Σh = %1 = %2 kPa（最不利管路上各管段的水头损失之和）")
                    .arg(parts.join(QStringLiteral(" + ")), shown(network.routeLoss->text)),
                target));
        }
    }
    pieces.push_back(termsLine(inputLine({QStringLiteral("H1"), QStringLiteral("m"),
                                          QStringLiteral("最不利配水点高于引入管的高度，"
                                                         "低于引入管时为负"),
                                          network.elevation, page.system.elevationText},
                                         network.elevationLoss),
                               target));
    pieces.push_back(termsLine(
        inputLine({QStringLiteral("H3"), QStringLiteral("kPa"), QStringLiteral("水表的水头损失"),
                   network.meter, page.system.meterText}),
        target));
    pieces.push_back(termsLine(inputLine({QStringLiteral("H4"), QStringLiteral("kPa"),
                                          QStringLiteral("最不利配水点的最低工作压力"),
                                          network.minimum, page.system.minimumText}),
                               target));
    // A pressure implies that all four terms exist, and this branch reads them without checking:
    // both converted losses, the MPa value, and a number in the meter and minimum inputs. A change
    // to when calculateNetwork sets pressureKpa must keep that. H1 enters here as its kPa value,
    // not as the typed metres.
    if (network.pressureKpa) {
        const auto term = [](const SystemInput& input) {
            return digits(std::get<double>(input.read));
        };
        pieces.push_back(
            termsLine(QStringLiteral("所需压力 H = %1 + %2 + %3 + %4 = %5 kPa（%6 MPa）")
                          .arg(shown(network.elevationLoss->text), shown(network.routeLoss->text),
                               term(network.meter), term(network.minimum),
                               shown(network.pressureKpa->text), shown(network.pressureMpa->text)),
                      target, true));
    } else if (network.cannotCompute) {
        pieces.push_back(termsLine(QStringLiteral("由输入算得的数值超出了可计算的范围，不计算 H。"),
                                   target, true));
    } else if (routeAdds) {
        pieces.push_back(termsLine(QStringLiteral("不计算 H。"), target, true));
    }
    if (routeAdds)
        pieces.push_back(termsLine(roundingLine(), target));
    return pieces;
}

// A heading of the workings; in one text with the parts before it, it starts a page.
Piece workingHeading(const QString& text, bool newPage) {
    return {text,
            QStringLiteral("<h3%1>%2</h3>")
                .arg(newPage ? QStringLiteral(" style=\"page-break-before: always;\"") : QString(),
                     text.toHtmlEscaped())};
}

// Section `index`'s own working, headed by its name: its fixtures' table, 规范校核 and 管径计算, as
// the one design's sheet makes them; or why it fails. The first comes after the workings'
// heading and formula; its tables are the part's. `newPage`: its first heading starts a page.
std::vector<Piece> sectionWorking(const NetworkPage& page, std::size_t index, Target target,
                                  const SheetLayout& layout, bool newPage) {
    // The text half takes the clipboard wording whatever the target; only the HTML half follows
    // it.
    const auto both = [target](const auto& text) {
        return Piece{text(Target::clipboard), paragraph(text(target))};
    };
    std::vector<Piece> pieces;
    // The general heading, formula and symbols come once, ahead of the first section. That heading
    // then takes the page break, and the section's own heading does not, so the two stay on one
    // page; from index 1 on the section's heading takes it.
    if (index == 0)
        pieces = {workingHeading(workingsHeading, newPage), both(formulaLine), both(symbolsLine)};
    const Section& section = page.sections[index];
    pieces.push_back(workingHeading(QStringLiteral("管段 %1").arg(fromUtf8(section.name)),
                                    newPage && index > 0));
    pieces.push_back(line(QStringLiteral("建筑类别：") + kindCaption(section.kind)));
    const SectionResult& result = page.network.sections[index];
    // A failed section ends with its reason in bold. Returning here also protects the
    // std::get<Sheet> below, which throws when the calculation holds a failure.
    if (const auto* failure = std::get_if<CalculationFailure>(&result.calculation)) {
        const QString text = sectionFailureReason(section, *failure);
        pieces.push_back({text, paragraph(QStringLiteral("<b>%1</b>").arg(text.toHtmlEscaped()))});
        return pieces;
    }
    const SheetPage sheet{std::get<Sheet>(result.calculation),
                          QString(),
                          page.projectName,
                          page.version,
                          page.made,
                          section.pipe,
                          std::nullopt};
    // Starts at 0 for each section, because the layout counts tables within a part and not through
    // the whole sheet.
    std::size_t tableIndex = 0;
    append(pieces, working(sheet, target, layout, tableIndex));
    return pieces;
}

// The sheet's part `part` (networkSheetParts), its tables counted from its first; `inOneText`:
// with the parts before it, where each part after the first starts a page by its heading.
std::vector<Piece> partPieces(const NetworkPage& page, std::size_t part, Target target,
                              const SheetLayout& layout, bool inOneText) {
    // Expects part to be below networkSheetParts(page); a larger number would index past the last
    // section. Part 0 ignores inOneText, as nothing stands before it to break from.
    if (part == 0) {
        std::vector<Piece> pieces{
            {heading, QStringLiteral("<h2 align=\"center\">%1</h2>").arg(heading)},
            labelled(QStringLiteral("工程名称："), page.projectName, layout.scale),
            line(QStringLiteral("管段数：%1").arg(page.sections.size()))};
        append(pieces, basis(page.version, layout));
        pieces.push_back(line(QStringLiteral("水力计算表：")));
        pieces.push_back(hydraulicTable(page, target, layout));
        append(pieces, routePieces(page, target));
        return pieces;
    }
    std::vector<Piece> pieces = sectionWorking(page, part - 1, target, layout, inOneText);
    // Parts run one ahead of section indices. With 3 sections the parts are 0 to 3, and part 3 is
    // the section at index 2, after which the closing pieces follow, even if that section failed.
    if (part == page.sections.size())
        closeWith(pieces, layout, page.version, page.made);
    return pieces;
}

// The whole sheet in one text, for the window and the clipboard: its parts each starting a page,
// as a word processor that takes the copy lays it out. `layout` has no breaks.
std::vector<Piece> pieces(const NetworkPage& page, Target target, const SheetLayout& layout = {}) {
    std::vector<Piece> all;
    for (std::size_t part = 0; part < networkSheetParts(page); ++part)
        append(all, partPieces(page, part, target, layout, true));
    return all;
}

} // namespace

NetworkPage networkPage(const QString& projectName, std::vector<Section> sections,
                        SystemInputs system, const QString& version, const QDateTime& made) {
    // This must run before the return statement: it reads sections and system, which are moved
    // into the page there and hold nothing dependable afterwards.
    NetworkResult network = calculateNetwork(sections, system);
    return {projectName, std::move(sections), std::move(system), std::move(network), version, made};
}

// The pointers lead into page.network and are valid only while that page lives and its results
// stay unchanged. Failed sections are left out, so a position here is not a section index: if the
// second of three fails, entry 1 is the third section.
std::vector<const Sheet*> sectionSheets(const NetworkPage& page) {
    std::vector<const Sheet*> sheets;
    for (const SectionResult& result : page.network.sections) {
        if (const auto* sheet = std::get_if<Sheet>(&result.calculation))
            sheets.push_back(sheet);
    }
    return sheets;
}

std::size_t networkSheetParts(const NetworkPage& page) {
    // One for the summary and one for each section, so a network without sections still has a
    // single part.
    return 1 + page.sections.size();
}

QString networkSheetPartHtml(const NetworkPage& page, std::size_t part, const SheetLayout& layout) {
    // Each part is a document of its own here, so no heading asks for a page break; one before the
    // first heading could leave a blank page in front.
    return htmlOf(partPieces(page, part, Target::page, layout, false));
}

QString networkSheetHtml(const NetworkPage& page, const SheetLayout& layout) {
    return htmlOf(pieces(page, Target::page, layout));
}

SheetClipboard networkSheetClipboard(const NetworkPage& page) {
    return clipboardOf(pieces(page, Target::clipboard));
}

QString networkSheetTitle(const NetworkPage& page) {
    QStringList parts{QStringLiteral("水力计算书")};
    // A name of spaces alone counts as none, so the title does not end in a dangling dash.
    if (!page.projectName.trimmed().isEmpty())
        parts << page.projectName.trimmed();
    return parts.join(QStringLiteral(" – "));
}

} // namespace varnholt
