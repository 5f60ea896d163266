#pragma once

#include "core/sheet.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace varnholt {

// Everything a calculation sheet shows: the core's lines and what the window adds to them.
struct SheetPage {
    Sheet sheet;
    QString shownResult; // what the result field paints, where it rounds the result
    QString projectName; // typed by the designer; plain text
    QString version;
    QDateTime made;
};

// How the sheet is laid out: the share of its size that the window is shown at, and the body rows
// (counted from 0) before which the table goes on to a new page, its heading row again.
struct SheetLayout {
    double scale = 1;
    std::vector<int> tableBreaks;
    // The tables' width, of the text's. A window's view whose width is an odd number of pixels
    // is overrun by a pixel at 100 % and would scroll sideways: it takes 99.
    int tablePercent = 100;
};

// The sheet as a document, for the window, the printer and the PDF: every line of the page.
QString sheetHtml(const SheetPage& page, const SheetLayout& layout = {});

// The sheet for the clipboard, twice: every line of the page, its table a table that word
// processors and spreadsheets take as one, with one row of headings; and the same as text, with
// a tab between cells. Every number cell holds the number alone.
struct SheetClipboard {
    QString html;
    QString plainText;
};
SheetClipboard sheetClipboard(const SheetPage& page);

// The title of its PDF and of its print job: 计算书 – <工程名称> – <建筑类别>, without the name
// where none is typed.
QString sheetTitle(const SheetPage& page);

} // namespace varnholt
