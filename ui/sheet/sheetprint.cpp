/*
 * Lays a text document out for a paged device and paints the chosen pages. layOutPages comes
 * first: it measures the table on one very long page, asks the html callback for a second version
 * if rows must move, and sets the page size by which paintPage slices the document. Both steps
 * reserve the same strip at the foot for the page number.
 */
#include "sheetprint.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <vector>

namespace varnholt {
namespace {

constexpr double footMillimetres = 5;

// At 1200 dpi, 5 mm come to 5 * 1200 / 25.4, about 236 pixels.
double pixels(const QPaintDevice& device, double millimetres) {
    return millimetres * device.logicalDpiY() / 25.4;
}

void paintPage(QPainter& painter, QTextDocument& document, int page, double footHeight) {
    const QSizeF body = document.pageSize();
    painter.save();
    // Pages lie one below the other in document coordinates: with a body 1000 high, page 3 covers
    // 2000 to 3000 and is shifted up by 2000. The clip is set after the shift because it is in
    // those coordinates too.
    const QRectF clip(0, (page - 1) * body.height(), body.width(), body.height());
    painter.translate(0, -clip.top());
    painter.setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&painter, context);
    // Drops the shift and the clip, which would otherwise cut off the page number below the body.
    painter.restore();
    painter.setFont(document.defaultFont());
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, body.height(), body.width(), footHeight),
                     Qt::AlignHCenter | Qt::AlignBottom,
                     QStringLiteral("第 %1 页 共 %2 页").arg(page).arg(document.pageCount()));
}

QTextTable* firstTable(QTextDocument& document) {
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame))
            return table;
    }
    return nullptr;
}

// Where each row of the table starts, and where the table ends, as laid out on one long page.
std::vector<double> rowStarts(QTextDocument& document, QTextTable& table) {
    QAbstractTextDocumentLayout& layout = *document.documentLayout();
    std::vector<double> tops;
    for (int row = 0; row < table.rows(); ++row) {
        // Cells centred vertically start their text at different heights, so the highest text in
        // the row counts; the table's bottom is only the starting value for the minimum.
        double top = layout.frameBoundingRect(&table).bottom();
        for (int column = 0; column < table.columns(); ++column) {
            const QTextBlock block = table.cellAt(row, column).firstCursorPosition().block();
            top = std::min(top, layout.blockBoundingRect(block).top());
        }
        tops.push_back(top);
    }
    // A cell's text starts this far below its row's top in every row, the tallest cell's.
    const double inset = tops.front() - layout.frameBoundingRect(&table).top();
    for (double& top : tops)
        top -= inset;
    // One entry more than there are rows, so that the last row's height is a difference of
    // neighbours as well.
    tops.push_back(layout.frameBoundingRect(&table).bottom());
    return tops;
}

// The body rows (counted from 0, after the heading row) that start a page.
std::vector<int> tableBreaks(QTextDocument& document, double pageHeight) {
    QTextTable* table = firstTable(document);
    if (!table || table->rows() < 2)
        return {};
    const std::vector<double> starts = rowStarts(document, *table);
    const double heading = starts[1] - starts[0];
    // A page holds the table's top rule, and a little air for rounding.
    const double room = pageHeight - 4;
    std::vector<int> breaks;
    // The first page also holds the text above the table, so the count starts at the heading row's
    // end. With room 996, heading 40 and a row of 30 at 980, 1010 is too much: the row starts a
    // page and the count goes on from 40 to 70.
    double bottom = starts[1];
    for (std::size_t row = 1; row + 1 < starts.size(); ++row) {
        const double height = starts[row + 1] - starts[row];
        // The second condition spares a row that already follows the heading directly: one taller
        // than a page would otherwise leave a page with a heading alone.
        if (bottom + height > room && bottom > heading + 1) {
            breaks.push_back(int(row) - 1);
            bottom = heading;
        }
        bottom += height;
    }
    return breaks;
}

} // namespace

void layOutPages(QTextDocument& document, QPagedPaintDevice& device,
                 const std::function<QString(const std::vector<int>& breaks)>& html) {
    const QFont face = document.defaultFont();
    // Set before measuring, so that row heights come out in the device's pixels, like the body
    // height they are compared with.
    document.documentLayout()->setPaintDevice(&device);
    document.setDocumentMargin(0);
    const QSizeF body(device.width(), device.height() - pixels(device, footMillimetres));
    document.setHtml(html({}));
    document.setDefaultFont(face);
    // Tall enough that no page break falls among the rows while they are measured.
    document.setPageSize(QSizeF(body.width(), 1e6));
    const std::vector<int> breaks = tableBreaks(document, body.height());
    if (!breaks.empty()) {
        document.setHtml(html(breaks));
        document.setDefaultFont(face);
    }
    // Comes last, since pageCount and paintPage both work from this height.
    document.setPageSize(body);
}

QPageLayout defaultSheetPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                       QPageLayout::Millimeter);
}

PageChoice pageChoice(const QPrinter& printer) {
    // A printer that makes the copies itself is sent one.
    PageChoice choice;
    if (!printer.supportsMultipleCopies()) {
        choice.copies = std::max(1, printer.copyCount());
        choice.collate = printer.collateCopies();
    }
    if (printer.printRange() == QPrinter::PageRange) {
        choice.firstPage = printer.fromPage();
        choice.lastPage = printer.toPage();
    }
    return choice;
}

bool paintPages(QTextDocument& document, QPagedPaintDevice& device, const PageChoice& choice) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double footHeight = pixels(device, footMillimetres);

    const int count = document.pageCount();
    // A bound of 0 or less counts as not set. In a document of 5 pages, a choice of 4 to 9 gives 4
    // and 5.
    const int first = std::clamp(choice.firstPage > 0 ? choice.firstPage : 1, 1, count);
    const int last = std::clamp(choice.lastPage > 0 ? choice.lastPage : count, first, count);
    std::vector<int> pages;
    const int copies = std::max(1, choice.copies);
    // Pages 1 to 3 in two copies give 1 2 3 1 2 3 collated, and 1 1 2 2 3 3 otherwise.
    for (int outer = 0; outer < (choice.collate ? copies : last - first + 1); ++outer) {
        for (int inner = 0; inner < (choice.collate ? last - first + 1 : copies); ++inner)
            pages.push_back(first + (choice.collate ? inner : outer));
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // The painter begins on the device's first page, so a new one is asked for only between
        // pages.
        if (i > 0 && !device.newPage())
            return false;
        paintPage(painter, document, pages[i], footHeight);
    }
    return painter.end();
}

} // namespace varnholt
