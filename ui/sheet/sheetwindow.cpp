#include "sheetwindow.h"

#include "sheetface.h"
#include "sheetfile.h"
#include "ui/about/appidentity.h"
#include "ui/shared/colours.h"
#include "ui/shared/qtext.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace varnholt {
namespace {

QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
    auto* pushButton = new QPushButton(caption, parent);
    pushButton->setObjectName(QLatin1String(name));
    pushButton->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    // Enter in the project name must never print or save; on a focused button it presses it.
    pushButton->setAutoDefault(false);
    pushButton->setDefault(false);
    return pushButton;
}

// The sheet laid out on A4 portrait for a printer or a PDF writer.
void printOnA4(const SheetPage& page, SheetFaceChooser& faces, QPagedPaintDevice& device) {
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    QTextDocument document;
    const QString html = sheetHtml(page);
    document.setHtml(html);
    document.setDefaultFont(faces.faceFor(document.toPlainText()));
    document.print(&device);
}

QString defaultSaveFile(QWidget* parent, const QString& proposed) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("保存为 PDF"), proposed,
                                        QStringLiteral("PDF 文件 (*.pdf)"));
}

bool defaultPrintChooser(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

SheetWindow::SheetWindow(QWidget* owner)
    : QDialog(owner)
    , m_presentMessage([](QWidget* parent, const QString& text) {
        showMessage(parent, text, QMessageBox::Warning);
    })
    , m_chooseSaveFile(defaultSaveFile)
    , m_choosePrinter(defaultPrintChooser)
    , m_documentsFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)) {
    setObjectName(QStringLiteral("sheet"));
    setWindowTitle(QStringLiteral("计算书 - Varnholt"));
    makeDialog(*this);
    setModal(false);

    auto* nameLabel = new QLabel(QStringLiteral("工程名称(&N):"), this);
    m_projectName = new QLineEdit(this);
    m_projectName->setObjectName(QStringLiteral("projectName"));
    m_projectName->setAccessibleName(QStringLiteral("工程名称"));
    nameLabel->setBuddy(m_projectName);
    connect(m_projectName, &QLineEdit::textChanged, this, &SheetWindow::render);

    m_outOfDateNote = new QLabel(
        QStringLiteral("输入已改动，此计算书已过期：按主窗口的“开始计算”或 Ctrl+P 更新。"), this);
    m_outOfDateNote->setObjectName(QStringLiteral("outOfDateNote"));
    m_outOfDateNote->setWordWrap(true);
    m_outOfDateNote->setStyleSheet(QStringLiteral("color: rgb(160, 0, 0);"));
    m_outOfDateNote->hide();

    m_text = new QTextBrowser(this);
    m_text->setObjectName(QStringLiteral("sheetText"));
    m_text->setAccessibleName(QStringLiteral("计算书"));
    m_text->setOpenLinks(false);

    m_copy = button(QStringLiteral("复制(&C)"), "copy", this);
    m_print = button(QStringLiteral("打印(&P)..."), "print", this);
    m_save = button(QStringLiteral("保存为 PDF(&S)..."), "savePdf", this);
    QPushButton* close = button(QStringLiteral("关闭"), "close", this);
    connect(m_copy, &QPushButton::clicked, this, &SheetWindow::copy);
    connect(m_print, &QPushButton::clicked, this, &SheetWindow::print);
    connect(m_save, &QPushButton::clicked, this, &SheetWindow::saveAsPdf);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(m_projectName, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_copy);
    buttons->addWidget(m_print);
    buttons->addWidget(m_save);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addWidget(m_outOfDateNote);
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);

    setTabOrder(m_projectName, m_text);
    setTabOrder(m_text, m_copy);
    setTabOrder(m_copy, m_print);
    setTabOrder(m_print, m_save);
    setTabOrder(m_save, close);
    m_projectName->setFocus();
    resize(680, 600);
}

void SheetWindow::setSheet(const Sheet& sheet, const QString& shownResult) {
    m_sheet = sheet;
    m_shownResult = shownResult;
    m_made = QDateTime::currentDateTime();
    m_outOfDate = false;
    m_outOfDateNote->hide();
    for (QPushButton* action : {m_copy, m_print, m_save})
        action->setEnabled(true);
    render();
}

// A sheet that no longer belongs to the inputs stays readable, greyed, and goes nowhere.
void SheetWindow::setOutOfDate() {
    m_outOfDate = true;
    m_outOfDateNote->show();
    for (QPushButton* action : {m_copy, m_print, m_save})
        action->setEnabled(false);
    render();
}

void SheetWindow::setLayoutScale(double scale) {
    m_scale = scale;
    render();
}

void SheetWindow::setMessagePresenter(MessagePresenter presenter) {
    m_presentMessage = std::move(presenter);
}

void SheetWindow::setSaveFileChooser(SaveFileChooser chooser) {
    m_chooseSaveFile = std::move(chooser);
}

void SheetWindow::setPrintChooser(PrintChooser chooser) {
    m_choosePrinter = std::move(chooser);
}

void SheetWindow::setDocumentsFolder(const QString& folder) {
    m_documentsFolder = folder;
}

SheetPage SheetWindow::page() const {
    return {m_sheet.value_or(Sheet{}), m_shownResult, m_projectName->text(),
            fromUtf8(identity::version), m_made};
}

void SheetWindow::render() {
    if (!m_sheet)
        return;
    // A new text keeps the reader's place, and a first one starts at the top.
    QScrollBar* scroll = m_text->verticalScrollBar();
    const int place = scroll->value();
    QTextDocument* document = m_text->document();
    document->setHtml(sheetHtml(page()));
    const QFont face = m_faces.faceFor(document->toPlainText());
    document->setDefaultFont(m_scale < 1 ? scaledFont(face, m_scale) : face);
    m_text->moveCursor(QTextCursor::Start);
    scroll->setValue(place);
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::Text, m_outOfDate ? outOfDateTextColour() : QColor(Qt::black));
    m_text->setPalette(palette);
}

void SheetWindow::copy() {
    const SheetClipboard texts = sheetClipboard(page());
    auto* data = new QMimeData;
    data->setHtml(texts.html);
    data->setText(texts.plainText);
    QApplication::clipboard()->setMimeData(data);
}

void SheetWindow::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    if (!m_choosePrinter(this, printer))
        return;
    printOnA4(page(), m_faces, printer);
}

QString SheetWindow::proposedPdfPath() const {
    const QString kind = m_sheet ? fromUtf8(m_sheet->kindCaption) : QString();
    const QString name =
        QStringLiteral("计算书-%1-%2.pdf").arg(kind, m_made.toString(QStringLiteral("yyyyMMdd")));
    return QDir(m_documentsFolder).filePath(name);
}

void SheetWindow::saveAsPdf() {
    const QString path = m_chooseSaveFile(this, proposedPdfPath());
    if (path.isEmpty())
        return;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("计算书"));
        writer.setCreator(QStringLiteral("Varnholt"));
        writer.setResolution(300);
        printOnA4(page(), m_faces, writer);
    }
    if (const auto failure = writeWhole(path, buffer.data())) {
        m_presentMessage(
            this,
            QStringLiteral("无法保存“%1”：%2。").arg(QDir::toNativeSeparators(path), *failure));
    }
}

} // namespace varnholt
