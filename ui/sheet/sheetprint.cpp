#include "sheetprint.h"

#include "ui/shared/unitwrap.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <vector>

namespace varnholt {
namespace {

// The air between the text and the running head's rule, and between the text and the foot's line.
constexpr double gapMillimetres = 5;
// The rule under the running head, below its line.
constexpr double ruleMillimetres = 1;

// At 1200 dpi, 5 mm come to 5 * 1200 / 25.4, about 236 pixels.
double pixels(const QPaintDevice& device, double millimetres) {
    return millimetres * device.logicalDpiY() / 25.4;
}

double lineHeight(const QTextDocument& document, QPaintDevice& device) {
    return QFontMetricsF(document.defaultFont(), &device).height();
}

double headHeight(const QTextDocument& document, QPaintDevice& device) {
    return lineHeight(document, device) + pixels(device, ruleMillimetres + gapMillimetres);
}

double footHeight(const QTextDocument& document, QPaintDevice& device) {
    return lineHeight(document, device) + pixels(device, gapMillimetres);
}

// The part's page `page` (from 1), which is the sheet's page `number` of `count`.
void paintPage(QPainter& painter, QTextDocument& document, QPaintDevice& device, int page,
               int number, int count, const QString& runningHead) {
    const QSizeF body = document.pageSize();
    const double head = headHeight(document, device);
    painter.save();
    const QRectF clip(0, (page - 1) * body.height(), body.width(), body.height());
    painter.translate(0, head - clip.top());
    painter.setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
    painter.setFont(document.defaultFont());
    painter.setPen(Qt::black);
    const double line = lineHeight(document, device);
    // A name too long for the line loses its middle, so that the head still ends with the kind.
    const QString shown = QFontMetricsF(painter.font(), &device)
                              .elidedText(runningHead, Qt::ElideMiddle, body.width());
    painter.drawText(QRectF(0, 0, body.width(), line), Qt::AlignLeft | Qt::AlignTop, shown);
    const double rule = line + pixels(device, ruleMillimetres);
    painter.setPen(QPen(Qt::black, pixels(device, 0.15)));
    painter.drawLine(QPointF(0, rule), QPointF(body.width(), rule));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, head + body.height(), body.width(), footHeight(document, device)),
                     Qt::AlignHCenter | Qt::AlignBottom,
                     QStringLiteral("第 %1 页 共 %2 页").arg(number).arg(count));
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
    // A page holds the table's top rule, a little air for rounding, and the empty line that Qt
    // sets between two tables, which would otherwise start a page of its own.
    const double room =
        pageHeight - 4 -
        QFontMetricsF(document.defaultFont(), document.documentLayout()->paintDevice()).height();
    std::vector<int> breaks;
    double bottom = starts[1];
    for (std::size_t row = 1; row + 1 < starts.size(); ++row) {
        const double height = starts[row + 1] - starts[row];
        if (bottom + height > room && bottom > heading + 1) {
            breaks.push_back(int(row) - 1);
            bottom = heading;
        }
        bottom += height;
    }
    return breaks;
}

int pageOf(double y, double pageHeight) {
    return int(y / pageHeight);
}

// The last table and what follows it start a page, or run over one, without a line of the text
// before them.
bool closingStandsAlone(QTextDocument& document) {
    const QList<QTextFrame*> frames = document.rootFrame()->childFrames();
    if (frames.size() < 2)
        return false;
    QAbstractTextDocumentLayout& layout = *document.documentLayout();
    const QTextFrame& closing = *frames.back();
    QTextBlock before;
    for (QTextBlock block = document.begin();
         block.isValid() && block.position() < closing.firstPosition() - 1; block = block.next()) {
        if (!block.text().trimmed().isEmpty())
            before = block;
    }
    if (!before.isValid())
        return false;
    const double height = document.pageSize().height();
    const int textPage = pageOf(layout.blockBoundingRect(before).bottom() - 1, height);
    const QTextBlock last = document.lastBlock();
    const int lastPage = pageOf(layout.blockBoundingRect(last).bottom() - 1, height);
    return lastPage > textPage;
}

// A paragraph outside the tables that runs over a page's foot starts the next page instead: a
// block is drawn whole on each page that it touches, so its lines on the other page would be in
// the PDF's text too, though clipped out of sight. One longer than a page stays as it is.
void keepParagraphsWhole(QTextDocument& document) {
    QAbstractTextDocumentLayout& layout = *document.documentLayout();
    const double height = document.pageSize().height();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        const QRectF box = layout.blockBoundingRect(block);
        if (cursor.currentTable() || block.text().trimmed().isEmpty() || box.height() >= height ||
            pageOf(box.top(), height) == pageOf(box.bottom() - 1, height))
            continue;
        QTextBlockFormat format;
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.mergeBlockFormat(format);
    }
}

qsizetype firstFrameOf(const std::vector<std::vector<int>>& breaks, std::size_t index);

// Where the text itself starts a page: the positions of its blocks that start one.
std::vector<int> pageStartsOf(const QTextDocument& document) {
    std::vector<int> pageStarts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            pageStarts.push_back(block.position());
    }
    return pageStarts;
}

// Each table's rules drawn by its cells, half as wide each, rather than merged from neighbouring
// cells as the window's view draws them: the same lines, laid out and painted in half the time.
void ruleByCells(QTextDocument& document) {
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table || !table->format().borderCollapse())
            continue;
        QTextTableFormat format = table->format();
        format.setBorderCollapse(false);
        format.setBorder(format.border() / 2);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        table->setFormat(format);
    }
}

// A part's text laid out for a page in the face, every unit whole; returns where the text itself
// starts a page.
std::vector<int> layOutText(QTextDocument& document, const QString& html, const QFont& face,
                            QPagedPaintDevice& device, const QSizeF& size) {
    // Laid out only when all is set: each setting would lay the whole text out again.
    document.setLayoutEnabled(false);
    document.setDefaultFont(face);
    document.documentLayout()->setPaintDevice(&device);
    document.setDocumentMargin(0);
    document.setHtml(html);
    ruleByCells(document);
    document.setPageSize(size);
    document.setLayoutEnabled(true);
    keepUnitsWhole(document);
    return pageStartsOf(document);
}

// A part as its page loop lays it out again: a new document each time, since a layout changes
// the text (units kept whole, paragraphs moved on) and a document laid out for one page places
// some tables otherwise than the same text laid out for another at once.
class PartLayout {
public:
    PartLayout(const QFont& face, QPagedPaintDevice& device,
               const std::function<QString(const PageBreaks& breaks)>& html)
        : m_face(face)
        , m_device(device)
        , m_html(html) {}

    // The text with these breaks laid out for a page of `size`; returns where the text itself
    // starts a page.
    std::vector<int> layOut(const PageBreaks& breaks, const QSizeF& size) {
        m_document = std::make_unique<QTextDocument>();
        return layOutText(*m_document, m_html(breaks), m_face, m_device, size);
    }

    QTextDocument& document() { return *m_document; }
    std::unique_ptr<QTextDocument> take() { return std::move(m_document); }

private:
    const QFont& m_face;
    QPagedPaintDevice& m_device;
    const std::function<QString(const PageBreaks& breaks)>& m_html;
    std::unique_ptr<QTextDocument> m_document;
};

// The stretch of the text that the part's table `index` lies in, between two of its page starts:
// a break in one stretch moves the ones after it by whole pages and leaves their pages as they are.
std::size_t stretchOf(QTextDocument& document, const std::vector<std::vector<int>>& breaks,
                      std::size_t index, const std::vector<int>& pageStarts) {
    const int position =
        document.rootFrame()->childFrames()[firstFrameOf(breaks, index)]->firstPosition();
    return std::size_t(std::lower_bound(pageStarts.begin(), pageStarts.end(), position) -
                       pageStarts.begin());
}

// The frames that the page's table `index` was laid out as: one, and one more for each break but
// one before its first row.
int piecesOf(const std::vector<std::vector<int>>& breaks, std::size_t index) {
    if (index >= breaks.size())
        return 1;
    const std::vector<int>& rows = breaks[index];
    return int(rows.size()) + 1 - (!rows.empty() && rows.front() == 0 ? 1 : 0);
}

// The first frame of the page's table `index`.
qsizetype firstFrameOf(const std::vector<std::vector<int>>& breaks, std::size_t index) {
    qsizetype frame = 0;
    for (std::size_t before = 0; before < index; ++before)
        frame += piecesOf(breaks, before);
    return frame;
}

// The part's table `index` is one of its tables, and not the last of a part that closes with the
// signatures.
bool isBeforeClosing(QTextDocument& document, const std::vector<std::vector<int>>& breaks,
                     std::size_t index, bool closes) {
    return firstFrameOf(breaks, index) + piecesOf(breaks, index) + (closes ? 1 : 0) <=
           document.rootFrame()->childFrames().size();
}

// The first body row of the part's table `index` (counted from 0 over all its pieces) that ends
// on another page than its piece's heading row, as laid out in pages; -1 where there is none, or
// where the table is the signatures.
int rowOffItsPage(QTextDocument& document, const std::vector<std::vector<int>>& breaks,
                  std::size_t index, bool closes) {
    const QList<QTextFrame*> frames = document.rootFrame()->childFrames();
    const qsizetype frame = firstFrameOf(breaks, index);
    const int pieces = piecesOf(breaks, index);
    if (frame + pieces + (closes ? 1 : 0) > frames.size())
        return -1;
    QAbstractTextDocumentLayout& layout = *document.documentLayout();
    const double height = document.pageSize().height();
    const auto rowPage = [&](QTextTable& table, int row, bool top) {
        double y = top ? 1e300 : 0;
        for (int column = 0; column < table.columns(); ++column) {
            const QRectF box =
                layout.blockBoundingRect(table.cellAt(row, column).firstCursorPosition().block());
            y = top ? std::min(y, box.top()) : std::max(y, box.bottom() - 1);
        }
        return pageOf(y, height);
    };
    int bodyRow = 0;
    for (int piece = 0; piece < pieces; ++piece) {
        auto* table = qobject_cast<QTextTable*>(frames[frame + piece]);
        if (!table)
            return -1;
        const int headingPage = rowPage(*table, 0, true);
        for (int row = 1; row < table->rows(); ++row, ++bodyRow) {
            if (rowPage(*table, row, false) != headingPage)
                return bodyRow;
        }
    }
    return -1;
}

// The part laid out as its text runs over pages (the loop that layOutPages describes), laid out
// already for the page without breaks.
void layOutOverPages(PartLayout& part, const QSizeF& body, std::vector<int> pageStarts,
                     bool closes) {
    PageBreaks breaks;
    // The first table's rows as the long page stacks them, unless it ends on the first page
    // with room to spare: then the long page would find no break either.
    if (!tableBreaks(part.document(), body.height()).empty()) {
        part.layOut(breaks, QSizeF(body.width(), 1e6));
        breaks.tableRows = {tableBreaks(part.document(), body.height())};
        pageStarts = part.layOut(breaks, body);
    }
    QTextDocument* document = &part.document();
    keepParagraphsWhole(*document);
    // Each later table, as laid out in pages, goes on to a new page before the first row that
    // the page's foot would cut or leave without its heading row; once per row, so that the
    // loop ends. One layout takes a break in each stretch of the text that starts a page of its
    // own, since a stretch's pages do not depend on the ones before it; in a stretch, the first
    // table in the page's order that needs one.
    for (bool changed = true; changed;) {
        changed = false;
        // The breaks that the document is laid out with, by which its frames are found.
        const std::vector<std::vector<int>> laidOut = breaks.tableRows;
        std::vector<std::size_t> stretchesChanged;
        for (std::size_t index = 1; isBeforeClosing(*document, laidOut, index, closes); ++index) {
            breaks.tableRows.resize(std::max(breaks.tableRows.size(), index + 1));
            const std::size_t stretch = stretchOf(*document, laidOut, index, pageStarts);
            if (!stretchesChanged.empty() && stretchesChanged.back() == stretch)
                continue;
            std::vector<int>& rows = breaks.tableRows[index];
            const int row = rowOffItsPage(*document, laidOut, index, closes);
            if (row < 0 || std::find(rows.begin(), rows.end(), row) != rows.end())
                continue;
            rows.insert(std::upper_bound(rows.begin(), rows.end(), row), row);
            stretchesChanged.push_back(stretch);
            changed = true;
        }
        if (changed) {
            pageStarts = part.layOut(breaks, body);
            document = &part.document();
            keepParagraphsWhole(*document);
        }
    }
    if (closes && closingStandsAlone(*document)) {
        breaks.beforeClosing = true;
        part.layOut(breaks, body);
        keepParagraphsWhole(part.document());
    }
}

} // namespace

PagedSheet layOutPages(const QFont& face, QPagedPaintDevice& device, std::size_t parts,
                       const PartHtml& html) {
    QTextDocument inFace;
    inFace.setDefaultFont(face);
    const QSizeF body(device.width(),
                      device.height() - headHeight(inFace, device) - footHeight(inFace, device));
    PagedSheet sheet;
    for (std::size_t index = 0; index < parts; ++index) {
        const std::function<QString(const PageBreaks&)> partHtml =
            [&html, index](const PageBreaks& breaks) { return html(index, breaks); };
        PartLayout part(face, device, partHtml);
        // Most parts fit a page as they are: laid out once.
        const std::vector<int> pageStarts = part.layOut({}, body);
        if (part.document().pageCount() > 1 || !tableBreaks(part.document(), body.height()).empty())
            layOutOverPages(part, body, pageStarts, index + 1 == parts);
        sheet.push_back(part.take());
    }
    return sheet;
}

QPageLayout defaultSheetPageLayout(QPageLayout::Orientation orientation) {
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(20, 20, 20, 20),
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

bool paintPages(const PagedSheet& sheet, QPagedPaintDevice& device, const QString& runningHead,
                const PageChoice& choice) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;

    // Each page of the sheet, as its part and its page in the part.
    std::vector<std::pair<QTextDocument*, int>> parts;
    for (const std::unique_ptr<QTextDocument>& document : sheet) {
        for (int page = 1; page <= document->pageCount(); ++page)
            parts.emplace_back(document.get(), page);
    }
    const int count = int(parts.size());
    if (count == 0)
        return painter.end();
    const int first = std::clamp(choice.firstPage > 0 ? choice.firstPage : 1, 1, count);
    const int last = std::clamp(choice.lastPage > 0 ? choice.lastPage : count, first, count);
    std::vector<int> pages;
    const int copies = std::max(1, choice.copies);
    for (int outer = 0; outer < (choice.collate ? copies : last - first + 1); ++outer) {
        for (int inner = 0; inner < (choice.collate ? last - first + 1 : copies); ++inner)
            pages.push_back(first + (choice.collate ? inner : outer));
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !device.newPage())
            return false;
        const auto& [document, page] = parts[std::size_t(pages[i] - 1)];
        paintPage(painter, *document, device, page, pages[i], count, runningHead);
    }
    return painter.end();
}

} // namespace varnholt
