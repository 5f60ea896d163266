#include "sheetoutput.h"

#include "designfile/pdfdesign.h"
#include "printers.h"
#include "ui/shared/appidentity.h"
#include "ui/shared/filedialogs.h"
#include "ui/shared/filename.h"
#include "ui/shared/qtext.h"
#include "ui/shared/savefile.h"
#include "ui/shared/settings.h"
#include "ui/shared/unitwrap.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextBlock>

#include <limits>

namespace varnholt {
namespace {

// The program that made a printed or saved sheet, as the document's creator.
QString creatorName() {
    return QStringLiteral("Varnholt %1").arg(fromUtf8(identity::version));
}

// The print dialog, or where it would offer nothing, the reason.
PrintChooser defaultPrintChooser(const MessagePresenter& presentMessage) {
    return [&presentMessage](QWidget* parent, QPrinter& printer) {
        if (const QString why = whyNoPrinter(); !why.isEmpty()) {
            presentMessage(parent, why);
            return false;
        }
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
}

} // namespace

SheetOutput::SheetOutput()
    : m_presentMessage(showWarning)
    , m_chooseSaveFile(choosePdfToSave)
    , m_choosePrinter(defaultPrintChooser(m_presentMessage))
    , m_makePrinter([] { return std::make_unique<QPrinter>(QPrinter::HighResolution); })
    , m_documentsFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)) {}

void SheetOutput::setMessagePresenter(MessagePresenter presenter) {
    m_presentMessage = std::move(presenter);
}

void SheetOutput::setSaveFileChooser(SaveFileChooser chooser) {
    m_chooseSaveFile = std::move(chooser);
}

void SheetOutput::setPrintChooser(PrintChooser chooser) {
    m_choosePrinter = std::move(chooser);
}

void SheetOutput::setPrinterMaker(PrinterMaker maker) {
    m_makePrinter = std::move(maker);
}

void SheetOutput::setDocumentsFolder(const QString& folder) {
    m_documentsFolder = folder;
}

void SheetOutput::setDesignSource(std::function<QByteArray()> source) {
    m_designSource = std::move(source);
}

QString SheetOutput::proposedPdfPath(const QStringList& nameParts) const {
    return QDir(folderSetting(settingKeys::lastPdfFolder, m_documentsFolder))
        .filePath(safeFileName(nameParts, QStringLiteral(".pdf")));
}

void SheetOutput::print(QWidget* window, const QString& title, const QPageLayout& layout,
                        const SheetPainter& paint) {
    const std::unique_ptr<QPrinter> printer = m_makePrinter();
    printer->setPageLayout(layout);
    printer->setDocName(title);
    printer->setCreator(creatorName());
    if (!m_choosePrinter(window, *printer))
        return;
    if (paint(*printer, pageChoice(*printer)) && printer->printerState() != QPrinter::Error)
        return;
    const QString file = printer->outputFileName();
    m_presentMessage(window,
                     file.isEmpty()
                         ? QStringLiteral("无法在打印机“%1”上打印：打印机未能开始或报告了错误。")
                               .arg(printer->printerName().isEmpty() ? QStringLiteral("默认打印机")
                                                                     : printer->printerName())
                         : QStringLiteral("无法打印到文件“%1”：文件夹是只读的，或没有写入的权限。")
                               .arg(QDir::toNativeSeparators(file)));
}

void SheetOutput::saveAsPdf(QWidget* window, const QString& proposedPath, const QString& title,
                            const QPageLayout& layout, const SheetPainter& paint) {
    const QString path = m_chooseSaveFile(window, proposedPath);
    if (path.isEmpty())
        return;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(creatorName());
        // The packet takes the place of Qt's own, so it carries the title and creator too.
        if (const QByteArray design = m_designSource ? m_designSource() : QByteArray();
            !design.isEmpty())
            writer.setDocumentXmpMetadata(designXmp(design, title, creatorName()));
        writer.setResolution(300);
        writer.setPageLayout(layout);
        if (!paint(writer, PageChoice{})) {
            m_presentMessage(
                window, QStringLiteral("无法生成“%1”的内容。").arg(QDir::toNativeSeparators(path)));
            return;
        }
    }
    if (const auto failure = writeWhole(path, buffer.data())) {
        m_presentMessage(window, cannotSaveMessage(path, *failure));
        return;
    }
    writeSetting(settingKeys::lastPdfFolder, QFileInfo(path).absolutePath());
}

void showSheetText(SheetView& view, SheetFaceChooser& faces, double scale, const SheetHtml& html,
                   const SheetColumns& columns, UnitsKept units) {
    // A new text keeps the reader's place, and a first one starts at the top.
    QScrollBar* scroll = view.verticalScrollBar();
    const int place = scroll->value();
    const double shown = std::min(scale, 1.0);
    const QFont chosen = faces.faceFor(html({shown, {}, 99, {}, false}));
    const QFont face = scale < 1 ? scaledFont(chosen, scale) : chosen;
    const QTextDocument& document = *view.document();
    const double tableWidth = (document.textWidth() - 2 * document.documentMargin()) * 0.99;
    view.setSheet(
        html(
            {shown, {}, 99, columns(tableFace(chosen, shown), view.viewport(), tableWidth), false}),
        face, units);
    view.moveCursor(QTextCursor::Start);
    // A long text is laid out as it is read: the bar's range grows to the place as it is shown.
    scroll->setMaximum(std::max(scroll->maximum(), place));
    scroll->setValue(place);
}

void copySheet(const SheetClipboard& texts) {
    auto* data = new QMimeData;
    data->setHtml(texts.html);
    data->setText(texts.plainText);
    QApplication::clipboard()->setMimeData(data);
}

QPushButton* sheetButton(const QString& caption, const char* name, QWidget* parent) {
    auto* pushButton = new QPushButton(caption, parent);
    pushButton->setObjectName(QLatin1String(name));
    pushButton->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    // Enter in a field must never print or save; on a focused button it presses it.
    pushButton->setAutoDefault(false);
    pushButton->setDefault(false);
    return pushButton;
}

SheetView::SheetView(QWidget* parent, std::function<void()> widthChanged)
    : QTextBrowser(parent)
    , m_widthChanged(std::move(widthChanged)) {
    // A scroll bar that comes and goes would change the width that the text is laid out for.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The reader never undoes; the units kept whole are no edits of theirs.
    document()->setUndoRedoEnabled(false);
}

void SheetView::setSheet(const QString& html, const QFont& face, UnitsKept units) {
    // The face before the text: set after it, it would lay the whole text out again.
    document()->setDefaultFont(face);
    setHtml(html);
    m_blocksKept = 0;
    if (units == UnitsKept::atOnce)
        keepUnitsWholeTo(std::numeric_limits<double>::infinity());
}

void SheetView::resizeEvent(QResizeEvent* event) {
    QTextBrowser::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        m_widthChanged();
}

void SheetView::paintEvent(QPaintEvent* event) {
    // The lines shown, and the next screen's, before they are drawn.
    keepUnitsWholeTo(verticalScrollBar()->value() + 2.0 * viewport()->height());
    QTextBrowser::paintEvent(event);
}

void SheetView::keepUnitsWholeTo(double bottom) {
    QTextDocument& text = *document();
    QAbstractTextDocumentLayout& layout = *text.documentLayout();
    for (QTextBlock block = text.findBlockByNumber(m_blocksKept); block.isValid();
         block = block.next()) {
        if (layout.blockBoundingRect(block).top() > bottom)
            break;
        keepUnitsWhole(text, block);
        ++m_blocksKept;
    }
}

} // namespace varnholt
