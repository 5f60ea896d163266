#pragma once

#include "sheetdocument.h"

#include <QDateTime>
#include <QString>

#include <cstddef>
#include <vector>

// The parts that a calculation sheet is made of, for every sheet of the program: the one design's
// and the network's are set in the same lines, tables and working.
namespace varnholt::sheetparts {

// Where the text differs between the page, which sets symbols with their subscripts and breaks a
// heading before its unit, and the clipboard, whose cells a spreadsheet takes as they are.
enum class Target { page, clipboard };

// A line of the sheet, as text and as HTML.
struct Piece {
    QString plain;
    QString html;
};

// The text's size, 五号, of which the lines' indents are made.
inline constexpr double textPoints = 10.5;

// "q" with its subscript: "qg" as text, q<sub>g</sub> on the page.
QString symbol(QChar subscript, Target target);
// A text of the program's words as HTML, its symbols qg, qg′ and q0 with their subscripts on the
// page.
QString wordsHtml(const QString& text, Target target);
// 计算公式 and 式中 under it.
QString formulaLine(Target target);
QString symbolsLine(Target target);

// A column of a table.
struct Column {
    QString name;   // HTML
    QString unit;   // HTML, on a line of its own on the page
    double percent; // of the text width
    bool number;
};
// A heading's text: its name and unit on one line, tags and all.
QString headingText(const Column& column);
// A heading cell's content: on the page each line whole, the unit under the name.
QString headingHtml(const Column& column, Target target);
// A heading cell, in the weight of the text.
QString headingCell(const QString& html, double percent);
QString cellHtml(const QString& tag, const QString& align, const QString& html, double percent = 0,
                 const QString& style = QString());

// A paragraph; `style` adds to it.
QString paragraph(const QString& html, const QString& style = QString());
// Points as the document's pixels, of which there are 96 an inch.
QString pixels(double points);
Piece line(const QString& text);
// A line of the program's words, with the page's subscripts.
Piece words(const QString& text, Target target, const QString& style = QString());
// A line whose wrapped lines start under its text, after the label: 工程名称：….
Piece labelled(const QString& label, const QString& text, double scale);

// The breaks of the page's table `index`, none where the layout has none.
std::vector<int> breaksOf(const SheetLayout& layout, std::size_t index);
// A table of the page: its heading row and its body rows (each a row's cells as HTML), started
// again with its heading row before each body row in `breaks`; `plain` is its text, a tab between
// cells.
Piece tablePiece(const QString& headingRow, const QStringList& bodyRows, std::vector<int> breaks,
                 const SheetLayout& layout, const QString& plain);

// 计算依据 and the sources, each line indented.
std::vector<Piece> basis(const QString& version, const SheetLayout& layout);

// One design's working after its formula: the fixtures' table, the qg line, the value to design
// with, 规范校核 and 管径计算. Its tables are the page's tables from `tableIndex` on, which it
// counts on past them.
std::vector<Piece> working(const SheetPage& page, Target target, const SheetLayout& layout,
                           std::size_t& tableIndex);

// The signatures and the version line at the end, the line before them on a new page where the
// layout says so.
void closeWith(std::vector<Piece>& pieces, const SheetLayout& layout, const QString& version,
               const QDateTime& made);

void append(std::vector<Piece>& pieces, const std::vector<Piece>& more);

// The pieces' HTML, one after another.
QString htmlOf(const std::vector<Piece>& pieces);
// The pieces for the clipboard: their HTML as a document of its own, and their text a line each.
SheetClipboard clipboardOf(const std::vector<Piece>& pieces);

} // namespace varnholt::sheetparts
