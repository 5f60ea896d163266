#include "networksheetwindow.h"

#include "ui/shared/appidentity.h"
#include "ui/shared/qtext.h"
#include "ui/shared/toplevel.h"
#include "ui/sheet/sheetprint.h"

#include <QHBoxLayout>
#include <QPagedPaintDevice>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace varnholt {
namespace {

// The network's wide table takes the page's long side.
QPageLayout networkPageLayout() {
    return defaultSheetPageLayout(QPageLayout::Landscape);
}

} // namespace

NetworkSheetWindow::NetworkSheetWindow(const QString& projectName, std::vector<Section> sections,
                                       SystemInputs system,
                                       std::function<QByteArray()> designSource, QWidget* owner)
    : QDialog(owner)
    , m_faces(songFaces(), serifFaces()) {
    setObjectName(QStringLiteral("networkSheet"));
    setWindowTitle(QStringLiteral("水力计算书 - Varnholt"));
    makeDialog(*this);
    setModal(false);
    m_output.setDesignSource(std::move(designSource));

    // A window dragged wider or narrower sets its text once it has stopped a moment, not at each
    // step: a long network's text takes a while to set.
    m_widthSettled.setSingleShot(true);
    m_widthSettled.setInterval(150);
    connect(&m_widthSettled, &QTimer::timeout, this, &NetworkSheetWindow::render);
    m_text = new SheetView(this, [this] { m_widthSettled.start(); });
    m_text->setObjectName(QStringLiteral("sheetText"));
    m_text->setAccessibleName(QStringLiteral("水力计算书"));
    m_text->setOpenLinks(false);

    QPushButton* copyButton = sheetButton(QStringLiteral("复制(&C)"), "copy", this);
    QPushButton* printButton = sheetButton(QStringLiteral("打印(&P)..."), "print", this);
    QPushButton* saveButton = sheetButton(QStringLiteral("保存为 PDF(&S)..."), "savePdf", this);
    QPushButton* close = sheetButton(QStringLiteral("关闭"), "close", this);
    connect(copyButton, &QPushButton::clicked, this, &NetworkSheetWindow::copy);
    connect(printButton, &QPushButton::clicked, this, [this] {
        m_output.print(this, networkSheetTitle(m_page), networkPageLayout(),
                       [this](QPagedPaintDevice& device, const PageChoice& choice) {
                           return paintSheet(device, choice);
                       });
    });
    connect(saveButton, &QPushButton::clicked, this, [this] {
        m_output.saveAsPdf(this, proposedPdfPath(), networkSheetTitle(m_page), networkPageLayout(),
                           [this](QPagedPaintDevice& device, const PageChoice& choice) {
                               return paintSheet(device, choice);
                           });
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copyButton);
    buttons->addWidget(printButton);
    buttons->addWidget(saveButton);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);
    setTabOrder(m_text, copyButton);
    setTabOrder(copyButton, printButton);
    setTabOrder(printButton, saveButton);
    setTabOrder(saveButton, close);
    m_text->setFocus();
    resize(900, 620);

    setNetwork(projectName, std::move(sections), std::move(system));
}

void NetworkSheetWindow::setNetwork(const QString& projectName, std::vector<Section> sections,
                                    SystemInputs system) {
    m_page = networkPage(projectName, std::move(sections), std::move(system),
                         fromUtf8(identity::version), QDateTime::currentDateTime());
    ++m_change;
    render();
}

void NetworkSheetWindow::setLayoutScale(double scale) {
    m_scale = scale;
    render();
}

void NetworkSheetWindow::setMessagePresenter(MessagePresenter presenter) {
    m_output.setMessagePresenter(std::move(presenter));
}

void NetworkSheetWindow::setSaveFileChooser(SaveFileChooser chooser) {
    m_output.setSaveFileChooser(std::move(chooser));
}

void NetworkSheetWindow::setPrintChooser(PrintChooser chooser) {
    m_output.setPrintChooser(std::move(chooser));
}

void NetworkSheetWindow::setPrinterMaker(PrinterMaker maker) {
    m_output.setPrinterMaker(std::move(maker));
}

void NetworkSheetWindow::setDocumentsFolder(const QString& folder) {
    m_output.setDocumentsFolder(folder);
}

QString NetworkSheetWindow::proposedPdfPath() const {
    return m_output.proposedPdfPath({QStringLiteral("水力计算书"), m_page.projectName,
                                     m_page.made.toString(QStringLiteral("yyyyMMdd"))});
}

void NetworkSheetWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    render();
}

void NetworkSheetWindow::render() {
    const Rendered wanted{m_change, m_scale, m_text->viewport()->width()};
    if (!isVisible() || wanted == m_rendered)
        return;
    m_rendered = wanted;
    showSheetText(
        *m_text, m_faces, m_scale,
        [this](const SheetLayout& layout) { return networkSheetHtml(m_page, layout); },
        [this](const QFont& face, const QPaintDevice* device, double width) {
            return columnPercents(sectionSheets(m_page), face, device, width);
        },
        UnitsKept::asShown);
}

void NetworkSheetWindow::copy() {
    copySheet(networkSheetClipboard(m_page));
}

// The sheet for the device's page, as it is set up, by the one sheet's page loop.
bool NetworkSheetWindow::paintSheet(QPagedPaintDevice& device, const PageChoice& choice) {
    const QString head = networkSheetTitle(m_page);
    const QFont face = m_faces.faceFor(networkSheetHtml(m_page) + head);
    const std::vector<double> columns =
        columnPercents(sectionSheets(m_page), tableFace(face, 1), &device, device.width());
    const PagedSheet pages = layOutPages(
        face, device, networkSheetParts(m_page),
        [this, &columns](std::size_t part, const PageBreaks& breaks) {
            return networkSheetPartHtml(m_page, part,
                                        {1, breaks.tableRows, 100, columns, breaks.beforeClosing});
        });
    return paintPages(pages, device, head, choice);
}

} // namespace varnholt
