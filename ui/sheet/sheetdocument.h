#pragma once

#include "core/sheet.h"

#include <QDateTime>
#include <QString>

namespace varnholt {

// Everything a calculation sheet shows: the core's lines and what the window adds to them.
struct SheetPage {
    Sheet sheet;
    QString shownResult; // what the result field paints, where it rounds the result
    QString projectName; // typed by the designer; plain text
    QString version;
    QDateTime made;
};

// The sheet as a document, for the window, the printer and the PDF.
QString sheetHtml(const SheetPage& page);

// The sheet for the clipboard, twice: a table that word processors and spreadsheets take as a
// table, and the same with a tab between cells. Every number cell holds the number alone.
struct SheetClipboard {
    QString html;
    QString plainText;
};
SheetClipboard sheetClipboard(const SheetPage& page);

} // namespace varnholt
