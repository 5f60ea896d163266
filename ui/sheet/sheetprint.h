#pragma once

#include <QPageLayout>
#include <QString>

#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPrinter;
class QTextDocument;

namespace varnholt {

// A sheet's page unless the print dialog chooses another: A4 portrait, 20 mm on every side, of
// which the foot's 5 mm below the text hold the page number.
QPageLayout defaultSheetPageLayout();

// Which pages, and how often: the print dialog's choice.
struct PageChoice {
    int copies = 1;
    bool collate = true;
    int firstPage = 0; // 1-based; 0 for all
    int lastPage = 0;
};
PageChoice pageChoice(const QPrinter& printer);

// Lays `document` out for the device's page rectangle, as it is set up. Qt breaks a table row
// over two pages between its lines, and centres a cell's text in the whole row even where its
// heading row is repeated on the second: so `html(breaks)` is laid out once to find the body rows
// of its first table that would cross a page's foot, then again with the table started anew
// before each of them.
void layOutPages(QTextDocument& document, QPagedPaintDevice& device,
                 const std::function<QString(const std::vector<int>& breaks)>& html);

// Paints the laid out document one page at a time, with 第 N 页 共 M 页 at each page's foot in
// the document's face. False where the painter cannot begin or a new page cannot be made.
[[nodiscard]] bool paintPages(QTextDocument& document, QPagedPaintDevice& device,
                              const PageChoice& choice = {});

} // namespace varnholt
