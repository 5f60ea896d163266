#pragma once

#include <QPageLayout>
#include <QString>
#include <QTextDocument>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPrinter;

namespace varnholt {

// A sheet's page unless the print dialog chooses another: A4 portrait (the network's wide table:
// landscape), 20 mm on every side. Inside them each page carries its running head at the top and
// its number at the foot, each at least 4 mm from the text.
QPageLayout defaultSheetPageLayout(QPageLayout::Orientation orientation = QPageLayout::Portrait);

// Which pages, and how often: the print dialog's choice.
struct PageChoice {
    int copies = 1;
    bool collate = true;
    int firstPage = 0; // 1-based; 0 for all
    int lastPage = 0;
};
PageChoice pageChoice(const QPrinter& printer);

// Where the text goes on to a new page: before these body rows (counted from 0) of each table but
// the last, in the page's order, each table starting anew with its heading row; and before the
// last line of text ahead of the last table (the signatures), so that they never stand alone on a
// page.
struct PageBreaks {
    std::vector<std::vector<int>> tableRows;
    bool beforeClosing = false;
};

// A sheet laid out in pages: a document for each part of its text, each part starting a page of
// its own, so that each is laid out apart from the others: the cost of Qt's rich text grows
// faster than its length.
using PagedSheet = std::vector<std::unique_ptr<QTextDocument>>;

// The HTML of the sheet's part `part`, its tables counted from the part's first, with the breaks
// that its layout found.
using PartHtml = std::function<QString(std::size_t part, const PageBreaks& breaks)>;

// Lays each of the `parts` out in `face` for the device's page rectangle, as it is set up, between
// the running head and the foot. Qt breaks a table row over two pages between its lines, and
// centres a cell's text in the whole row even where its heading row is repeated on the second: so
// where a part runs over a page, its text is laid out once on one long page to find the body rows
// of its first table that would cross a page's foot, then again with the table started anew
// before each of them; each later table but the last (the signatures) is started anew, as laid
// out in pages, before its first row that ends on another page than its heading row (a break in
// each stretch of the text that starts a page of its own at once, since a stretch's pages do not
// depend on the ones before it); and once more where the last table and what follows it would
// start a page of their own; every line with its units whole.
PagedSheet layOutPages(const QFont& face, QPagedPaintDevice& device, std::size_t parts,
                       const PartHtml& html);

// Paints the laid out parts one page at a time, with the running head at each page's top and
// 第 N 页 共 M 页 at its foot, in the documents' face. False where the painter cannot begin or a
// new page cannot be made.
[[nodiscard]] bool paintPages(const PagedSheet& sheet, QPagedPaintDevice& device,
                              const QString& runningHead, const PageChoice& choice = {});

} // namespace varnholt
