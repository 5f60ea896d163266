#include "sheetwindow.h"

#include "designfile/onelinename.h"
#include "sheetface.h"
#include "sheetprint.h"
#include "sizingsection.h"
#include "ui/shared/appidentity.h"
#include "ui/shared/colours.h"
#include "ui/shared/qtext.h"
#include "ui/shared/resultstate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>
#include <initializer_list>

namespace varnholt {
namespace {

// Typed, pasted or committed by an input method, the name stays one line; the cursor stays
// after what was put in.
class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& cursor) const override {
        cursor = int(oneLineName(input.left(cursor)).size());
        input = oneLineName(input);
        return Acceptable;
    }
};

// A pipe field's text takes what a quantity field takes: no control character; its length is
// the field's limit.
class NoControlValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& cursor) const override {
        const auto control = [](QChar c) {
            return c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f);
        };
        cursor -= int(std::count_if(input.begin(), input.begin() + cursor, control));
        input.removeIf(control);
        return Acceptable;
    }
};

// A text of the design's in UTF-8 as a field shows it, a byte order mark at its start kept, which
// QString::fromUtf8 would drop.
QString fieldText(const std::string& utf8) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
}

// The local-loss percentages as the tool tip's table.
QString localLossTip() {
    QStringList lines = localLossTable().split(u'\n');
    QString html = QStringLiteral("<p>%1</p><table cellspacing=\"0\" cellpadding=\"2\">")
                       .arg(lines.takeFirst().toHtmlEscaped());
    const QString last = lines.takeLast();
    for (const QString& line : lines) {
        html += QStringLiteral("<tr>");
        for (const QString& cell : line.split(u'\t'))
            html += QStringLiteral("<td>%1</td>").arg(cell.toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table><p>%1</p>").arg(last.toHtmlEscaped());
}

// A labelled control of the pipe's inputs: its accessible name is its caption without the colon.
QLabel* captionFor(QWidget* control, const QString& caption, const char* name, QWidget* parent) {
    auto* label = new QLabel(caption + QLatin1Char(':'), parent);
    label->setBuddy(control);
    control->setObjectName(QLatin1String(name));
    control->setAccessibleName(caption);
    return label;
}

QLineEdit* pipeField(QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setMaxLength(int(pipeFieldCharacterLimit));
    field->setValidator(new NoControlValidator(field));
    return field;
}

} // namespace

SheetWindow::SheetWindow(ResultState& result, QWidget* owner)
    : QDialog(owner)
    , m_result(result)
    , m_faces(songFaces(), serifFaces()) {
    setObjectName(QStringLiteral("sheet"));
    setWindowTitle(QStringLiteral("计算书 - Varnholt"));
    makeDialog(*this);
    setModal(false);

    auto* nameLabel = new QLabel(QStringLiteral("工程名称(&N):"), this);
    m_projectName = new QLineEdit(this);
    m_projectName->setObjectName(QStringLiteral("projectName"));
    m_projectName->setAccessibleName(QStringLiteral("工程名称"));
    m_projectName->setValidator(new OneLineValidator(m_projectName));
    nameLabel->setBuddy(m_projectName);
    // The name belongs to the design: the field edits it in the result's state, and shows it.
    m_projectName->setText(m_result.projectName());
    connect(m_projectName, &QLineEdit::textChanged, &m_result, &ResultState::setProjectName);
    connect(&m_result, &ResultState::projectNameChanged, this, [this] {
        if (m_projectName->text() != m_result.projectName())
            m_projectName->setText(m_result.projectName());
        render();
    });

    QLayout* pipeInputs = makePipeInputs();

    m_outOfDateNote = new QLabel(
        QStringLiteral("输入已改动，此计算书已过期：按主窗口的“开始计算”或 Ctrl+P 更新。"), this);
    m_outOfDateNote->setObjectName(QStringLiteral("outOfDateNote"));
    m_outOfDateNote->setWordWrap(true);
    m_outOfDateNote->setStyleSheet(QStringLiteral("color: rgb(160, 0, 0);"));
    m_outOfDateNote->hide();

    m_text = new SheetView(this, [this] { render(); });
    m_text->setObjectName(QStringLiteral("sheetText"));
    m_text->setAccessibleName(QStringLiteral("计算书"));
    m_text->setOpenLinks(false);

    m_copy = sheetButton(QStringLiteral("复制(&C)"), "copy", this);
    m_print = sheetButton(QStringLiteral("打印(&P)..."), "print", this);
    m_save = sheetButton(QStringLiteral("保存为 PDF(&S)..."), "savePdf", this);
    QPushButton* close = sheetButton(QStringLiteral("关闭"), "close", this);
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
    layout->addLayout(pipeInputs);
    layout->addWidget(m_outOfDateNote);
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);

    QWidget* previous = m_projectName;
    for (QWidget* next :
         std::initializer_list<QWidget*>{m_material, m_length, m_localPercent, m_dn,
                                         m_innerDiameter, m_chClass, m_notSized, m_text}) {
        setTabOrder(previous, next);
        previous = next;
    }
    setTabOrder(m_text, m_copy);
    setTabOrder(m_copy, m_print);
    setTabOrder(m_print, m_save);
    setTabOrder(m_save, close);
    m_projectName->setFocus();
    resize(680, 600);

    connect(&m_result, &ResultState::calculated, this, &SheetWindow::follow);
    connect(&m_result, &ResultState::resultOutOfDate, this, &SheetWindow::follow);
    follow();
}

// The pipe's inputs under the project name, in two lines: the material, L, p and the DN; then
// the designer's own pipe's dj and Ch class, and the tick that leaves the section out.
QLayout* SheetWindow::makePipeInputs() {
    m_material = new QComboBox(this);
    for (const MaterialRow& row : pipeMaterials)
        m_material->addItem(materialCaption(row.material));
    m_length = pipeField(this);
    m_localPercent = pipeField(this);
    m_localPercent->setToolTip(localLossTip());
    m_dn = new QComboBox(this);
    m_innerDiameter = pipeField(this);
    m_chClass = new QComboBox(this);
    for (const ChRow& row : hazenWilliamsCh)
        m_chClass->addItem(chClassCaption(row.chClass), int(row.chClass));
    m_notSized = new QCheckBox(QStringLiteral("不计算管径"), this);
    m_notSized->setObjectName(QStringLiteral("notSized"));
    m_notSized->setAccessibleName(QStringLiteral("不计算管径"));

    auto* first = new QHBoxLayout;
    const auto add = [](QHBoxLayout* line, QLabel* label, QWidget* control, int stretch) {
        line->addWidget(label);
        line->addWidget(control, stretch);
    };
    add(first, captionFor(m_material, QStringLiteral("管材"), "pipeMaterial", this), m_material, 0);
    add(first, captionFor(m_length, QStringLiteral("管长 L (m)"), "pipeLength", this), m_length, 1);
    add(first, captionFor(m_localPercent, QStringLiteral("局部损失 (%)"), "localPercent", this),
        m_localPercent, 1);
    add(first, captionFor(m_dn, QStringLiteral("管径"), "pipeDn", this), m_dn, 0);
    auto* second = new QHBoxLayout;
    QLabel* innerLabel =
        captionFor(m_innerDiameter, QStringLiteral("计算内径 dj (mm)"), "innerDiameter", this);
    QLabel* chLabel = captionFor(m_chClass, QStringLiteral("Ch 类别"), "chClass", this);
    add(second, innerLabel, m_innerDiameter, 1);
    add(second, chLabel, m_chClass, 0);
    second->addStretch(1);
    second->addWidget(m_notSized);
    m_customOnly = {innerLabel, m_innerDiameter, chLabel, m_chClass};

    // The inputs belong to the design: each control edits them in the result's state, and every
    // control shows them from there.
    const auto text = [](QLineEdit* field) { return field->text().toStdString(); };
    connect(m_material, &QComboBox::currentIndexChanged, this, &SheetWindow::chooseMaterial);
    connect(m_length, &QLineEdit::textChanged, this, [this, text] {
        editPipe([&](PipeInputs& pipe) { pipe.lengthText = text(m_length); });
    });
    connect(m_localPercent, &QLineEdit::textChanged, this, [this, text] {
        editPipe([&](PipeInputs& pipe) { pipe.localPercentText = text(m_localPercent); });
    });
    connect(m_innerDiameter, &QLineEdit::textChanged, this, [this, text] {
        editPipe([&](PipeInputs& pipe) { pipe.innerDiameterText = text(m_innerDiameter); });
    });
    connect(m_dn, &QComboBox::currentIndexChanged, this, [this](int index) {
        const int dn = m_dn->itemData(index).toInt();
        m_resetDn.reset();
        editPipe([dn](PipeInputs& pipe) { pipe.dn = dn > 0 ? std::optional(dn) : std::nullopt; });
    });
    connect(m_chClass, &QComboBox::currentIndexChanged, this, [this](int index) {
        const auto chClass = static_cast<ChClass>(m_chClass->itemData(index).toInt());
        editPipe([chClass](PipeInputs& pipe) { pipe.chClass = chClass; });
    });
    connect(m_notSized, &QCheckBox::toggled, this, [this](bool ticked) {
        editPipe([ticked](PipeInputs& pipe) { pipe.sized = !ticked; });
    });
    connect(&m_result, &ResultState::pipeInputsChanged, this, [this] {
        showPipe();
        render();
    });
    showPipe();

    auto* lines = new QVBoxLayout;
    lines->addLayout(first);
    lines->addLayout(second);
    return lines;
}

void SheetWindow::editPipe(const std::function<void(PipeInputs&)>& change) {
    PipeInputs pipe = m_result.pipeInputs();
    change(pipe);
    m_result.setPipeInputs(pipe);
}

// A DN chosen by hand that the new material lacks becomes 自动, which the page says.
void SheetWindow::chooseMaterial(int index) {
    const PipeInputs& before = m_result.pipeInputs();
    const auto material = static_cast<PipeMaterial>(index);
    const MaterialChange change = changeMaterial(before, material);
    if (change.dnReset)
        m_resetDn = std::pair(*before.dn, material);
    else if (material != before.material)
        m_resetDn.reset();
    m_result.setPipeInputs(change.inputs);
}

// Every control as the state holds the pipe; a field's text is set only where it differs, so that
// typing keeps its cursor.
void SheetWindow::showPipe() {
    const PipeInputs& pipe = m_result.pipeInputs();
    const auto show = [](QLineEdit* field, const std::string& text) {
        const QString shown = fieldText(text);
        if (field->text() != shown)
            field->setText(shown);
    };
    const QSignalBlocker materials(m_material);
    const QSignalBlocker classes(m_chClass);
    m_material->setCurrentIndex(int(pipe.material));
    show(m_length, pipe.lengthText);
    show(m_localPercent, pipe.localPercentText);
    show(m_innerDiameter, pipe.innerDiameterText);
    {
        const QSignalBlocker blocker(m_dn);
        m_dn->clear();
        m_dn->addItem(QStringLiteral("自动"), 0);
        for (const int dn : seriesDns(pipe.material))
            m_dn->addItem(QStringLiteral("DN%1").arg(dn), dn);
        const int at = m_dn->findData(pipe.dn.value_or(0));
        m_dn->setCurrentIndex(std::max(at, 0));
    }
    m_chClass->setCurrentIndex(m_chClass->findData(int(pipe.chClass)));
    {
        const QSignalBlocker blocker(m_notSized);
        m_notSized->setChecked(!pipe.sized);
    }
    for (QWidget* widget : m_customOnly)
        widget->setVisible(pipe.material == PipeMaterial::custom);
}

// A sheet that no longer belongs to the inputs stays readable, greyed, and goes nowhere.
void SheetWindow::follow() {
    if (!m_result.isOutOfDate())
        m_made = QDateTime::currentDateTime();
    m_outOfDateNote->setVisible(m_result.isOutOfDate());
    for (QPushButton* action : {m_copy, m_print, m_save})
        action->setEnabled(m_result.hasResult() && !m_result.isOutOfDate());
    render();
}

void SheetWindow::setLayoutScale(double scale) {
    m_scale = scale;
    render();
}

void SheetWindow::setMessagePresenter(MessagePresenter presenter) {
    m_output.setMessagePresenter(std::move(presenter));
}

void SheetWindow::setSaveFileChooser(SaveFileChooser chooser) {
    m_output.setSaveFileChooser(std::move(chooser));
}

void SheetWindow::setPrintChooser(PrintChooser chooser) {
    m_output.setPrintChooser(std::move(chooser));
}

void SheetWindow::setPrinterMaker(PrinterMaker maker) {
    m_output.setPrinterMaker(std::move(maker));
}

void SheetWindow::setDocumentsFolder(const QString& folder) {
    m_output.setDocumentsFolder(folder);
}

void SheetWindow::setDesignSource(std::function<QByteArray()> source) {
    m_output.setDesignSource(std::move(source));
}

SheetPage SheetWindow::page() const {
    const PipeInputs& pipe = m_result.pipeInputs();
    std::optional<int> resetDn;
    if (m_resetDn && m_resetDn->second == pipe.material && !pipe.dn)
        resetDn = m_resetDn->first;
    return {m_result.sheet().value_or(Sheet{}),
            m_result.shownText(),
            m_result.projectName(),
            fromUtf8(identity::version),
            m_made,
            pipe,
            resetDn};
}

void SheetWindow::render() {
    if (!m_result.hasResult())
        return;
    const SheetPage sheet = page();
    showSheetText(
        *m_text, m_faces, m_scale,
        [&sheet](const SheetLayout& layout) { return sheetHtml(sheet, layout); },
        [&sheet](const QFont& face, const QPaintDevice* device, double width) {
            return columnPercents(sheet, face, device, width);
        });
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::Text,
                     m_result.isOutOfDate() ? outOfDateTextColour() : QColor(Qt::black));
    m_text->setPalette(palette);
}

void SheetWindow::copy() {
    copySheet(sheetClipboard(page()));
}

// The sheet for the device's page, as it is set up.
bool SheetWindow::paintSheet(QPagedPaintDevice& device, const PageChoice& choice) {
    const SheetPage sheet = page();
    const QString head = sheetTitle(sheet);
    const QFont face = m_faces.faceFor(sheetHtml(sheet) + head);
    const std::vector<double> columns =
        columnPercents(sheet, tableFace(face, 1), &device, device.width());
    const PagedSheet pages =
        layOutPages(face, device, 1, [&sheet, &columns](std::size_t, const PageBreaks& breaks) {
            return sheetHtml(sheet, {1, breaks.tableRows, 100, columns, breaks.beforeClosing});
        });
    return paintPages(pages, device, head, choice);
}

void SheetWindow::print() {
    m_output.print(this, sheetTitle(page()), defaultSheetPageLayout(),
                   [this](QPagedPaintDevice& device, const PageChoice& choice) {
                       return paintSheet(device, choice);
                   });
}

QString SheetWindow::proposedPdfPath() const {
    const QString kind = m_result.sheet() ? fromUtf8(m_result.sheet()->kindCaption) : QString();
    return m_output.proposedPdfPath({QStringLiteral("计算书"), m_result.projectName(), kind,
                                     m_made.toString(QStringLiteral("yyyyMMdd"))});
}

void SheetWindow::saveAsPdf() {
    m_output.saveAsPdf(this, proposedPdfPath(), sheetTitle(page()), defaultSheetPageLayout(),
                       [this](QPagedPaintDevice& device, const PageChoice& choice) {
                           return paintSheet(device, choice);
                       });
}

} // namespace varnholt
