#pragma once

#include "core/network.h"
#include "ui/sheet/sheetdocument.h"

#include <QDateTime>
#include <QString>

#include <cstddef>
#include <vector>

namespace varnholt {

// Everything the network's calculation sheet (水力计算书) shows: the inputs as they are, and the
// network calculated from them.
struct NetworkPage {
    QString projectName; // typed by the designer; plain text
    std::vector<Section> sections;
    SystemInputs system;
    NetworkResult network; // calculateNetwork(sections, system)
    QString version;
    QDateTime made;
};
NetworkPage networkPage(const QString& projectName, std::vector<Section> sections,
                        SystemInputs system, const QString& version, const QDateTime& made);

// The sections' sheets that calculate, in the table's order: the fixtures' tables whose columns
// the page measures.
std::vector<const Sheet*> sectionSheets(const NetworkPage& page);

// The sheet as one document, for the window: every part, in the page's order, with fixed shares
// of its hydraulic table and `layout.columnPercents` for the fixtures' tables; its layout has no
// breaks.
QString networkSheetHtml(const NetworkPage& page, const SheetLayout& layout = {});

// The parts of the sheet, each of which starts a page: first the heading, the hydraulic table and
// the route, then each section's working, the first after the workings' heading and formula, the
// last with the signatures.
std::size_t networkSheetParts(const NetworkPage& page);
// A part as a document, for the printer and the PDF: its tables, in the page's order as `layout`
// counts them, are the hydraulic table, or the section's fixtures' table and its table of sizes
// tried, then in the last part the signatures.
QString networkSheetPartHtml(const NetworkPage& page, std::size_t part,
                             const SheetLayout& layout = {});

// The sheet for the clipboard, as HTML and as text with a tab between cells; every number cell
// of the hydraulic table holds its 15-significant-digit value, so that a spreadsheet's sums
// agree with the working.
SheetClipboard networkSheetClipboard(const NetworkPage& page);

// The title of its PDF and of its print job, and every page's running head: 水力计算书 –
// <工程名称>, without the name where none is typed.
QString networkSheetTitle(const NetworkPage& page);

} // namespace varnholt
