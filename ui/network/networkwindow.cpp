#include "networkwindow.h"

#include "core/profiles.h"
#include "designfile/designfile.h"
#include "ui/networksheet/networksheetwindow.h"
#include "ui/shared/colours.h"
#include "ui/shared/failuremessage.h"
#include "ui/shared/qtext.h"
#include "ui/shared/resultstate.h"
#include "ui/shared/toplevel.h"
#include "ui/sheet/sizingsection.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace varnholt {
namespace {

constexpr std::array<PipeMaterial, 6> materials{PipeMaterial::pprS5,   PipeMaterial::pprS4,
                                                PipeMaterial::pprS3_2, PipeMaterial::pprS2_5,
                                                PipeMaterial::steel,   PipeMaterial::custom};

bool askAboutRemoving(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), text,
                    QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* remove = box.addButton(QStringLiteral("删除(&D)"), QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(keep);
    box.exec();
    return box.clickedButton() == remove;
}

// The ticked rows that the kind sums, each with its quantity: 淋浴器 30，洗脸盆 6.
QString fixturesText(const DesignSection& section) {
    QStringList served;
    for (int row = 0; row < fixtureCount; ++row) {
        if (section.rows[row].ticked && enablesRow(section.kind, row))
            served << QStringLiteral("%1 %2").arg(fromUtf8(fixtureCatalogue[row].name),
                                                  section.rows[row].quantityText.trimmed());
    }
    return served.join(QStringLiteral("，"));
}

QString refusalWords(NameRefusal refusal, const QString& typed) {
    switch (refusal) {
    case NameRefusal::empty:
        return QStringLiteral("管段名称不能为空，仍为原来的名称。");
    case NameRefusal::repeated:
        return QStringLiteral("已有名为“%1”的管段，仍为原来的名称。").arg(typed.trimmed());
    case NameRefusal::tooLong:
        return QStringLiteral("管段名称长于 %1 个字符，仍为原来的名称。").arg(fieldCharacterLimit);
    case NameRefusal::controlCharacter:
        return QStringLiteral("管段名称含有控制字符，仍为原来的名称。");
    }
    return {};
}

// The material and DN cells choose from lists; the texts take what a field takes.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(NetworkWindow& window, ResultState& state)
        : QStyledItemDelegate(&window)
        , m_window(window)
        , m_state(state) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const PipeInputs& pipe = m_state.sections()[index.row()].pipe;
        if (index.column() == NetworkWindow::materialColumn) {
            auto* box = new QComboBox(parent);
            box->setAccessibleName(QStringLiteral("管材"));
            for (const PipeMaterial material : materials)
                box->addItem(materialCaption(material), static_cast<int>(material));
            box->setCurrentIndex(box->findData(static_cast<int>(pipe.material)));
            return box;
        }
        if (index.column() == NetworkWindow::dnColumn) {
            auto* box = new QComboBox(parent);
            box->setAccessibleName(QStringLiteral("DN"));
            box->addItem(QStringLiteral("自动"), 0);
            for (const int dn : seriesDns(pipe.material))
                box->addItem(QStringLiteral("DN%1").arg(dn), dn);
            box->setCurrentIndex(std::max(0, box->findData(pipe.dn.value_or(0))));
            return box;
        }
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* field = qobject_cast<QLineEdit*>(editor))
            field->setMaxLength(static_cast<int>(fieldCharacterLimit) + 1);
        return editor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        auto* box = qobject_cast<QComboBox*>(editor);
        if (!box) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        const int chosen = box->currentData().toInt();
        if (index.column() == NetworkWindow::materialColumn)
            m_window.chooseMaterial(index.row(), static_cast<PipeMaterial>(chosen));
        else
            m_window.chooseDn(index.row(), chosen);
    }

private:
    NetworkWindow& m_window;
    ResultState& m_state;
};

QString headingOf(int column) {
    static const std::array<QString, NetworkWindow::columnCount> headings{
        QStringLiteral("管段"),      QStringLiteral("建筑性质"),  QStringLiteral("洁具"),
        QStringLiteral("qg (L/s)"),  QStringLiteral("qg′ (L/s)"), QStringLiteral("管材"),
        QStringLiteral("DN"),        QStringLiteral("dj (mm)"),   QStringLiteral("v (m/s)"),
        QStringLiteral("i (kPa/m)"), QStringLiteral("L (m)"),     QStringLiteral("局部 %"),
        QStringLiteral("h (kPa)"),   QStringLiteral("最不利")};
    return headings[column];
}

// The widest text that each column holds in a design, beside its heading: the columns take
// their widths from them, so that a table of a few sections fits the window without scrolling.
// The fixtures' list takes the rest.
QString widestOf(int column) {
    static const std::array<QString, NetworkWindow::columnCount> widest{
        QStringLiteral("10-11"),
        QStringLiteral("工业企业生活间"),
        QString(),
        QStringLiteral("00.000"),
        QStringLiteral("00.000"),
        QStringLiteral("焊接钢管 / 镀锌钢管"),
        QStringLiteral("150（自动）"),
        QStringLiteral("000.0"),
        QStringLiteral("0.00"),
        QStringLiteral("0.0000"),
        QStringLiteral("000.0"),
        QStringLiteral("30"),
        QStringLiteral("00.00"),
        QString()};
    return widest[column];
}

bool editable(int column) {
    return column == NetworkWindow::nameColumn || column == NetworkWindow::materialColumn ||
           column == NetworkWindow::dnColumn || column == NetworkWindow::lengthColumn ||
           column == NetworkWindow::localColumn;
}

} // namespace

Section coreSection(const DesignSection& section) {
    Section core{section.name.toStdString(), section.kind, {}, section.pipe, section.onRoute};
    for (int row = 0; row < fixtureCount; ++row) {
        const DesignRow& typed = section.rows[row];
        core.rows[row] = {typed.ticked ? 1 : 0, typed.coefficientText.toStdString(),
                          typed.quantityText.toStdString()};
    }
    return core;
}

std::vector<Section> coreSections(const std::vector<DesignSection>& sections) {
    std::vector<Section> core;
    core.reserve(sections.size());
    for (const DesignSection& section : sections)
        core.push_back(coreSection(section));
    return core;
}

NetworkWindow::NetworkWindow(ResultState& state, QWidget* owner)
    : QDialog(owner)
    , m_state(state)
    , m_askRemove(askAboutRemoving) {
    setObjectName(QStringLiteral("network"));
    setWindowTitle(QStringLiteral("给水管网水力计算 - Varnholt"));
    makeDialog(*this);
    setModal(false);

    m_table = new QTableWidget(0, columnCount, this);
    m_table->setObjectName(QStringLiteral("sections"));
    m_table->setAccessibleName(QStringLiteral("管段"));
    for (int column = 0; column < columnCount; ++column)
        m_table->setHorizontalHeaderItem(column, new QTableWidgetItem(headingOf(column)));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab goes on to the buttons; the arrows move within the table, Enter edits a cell.
    m_table->setTabKeyNavigation(false);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::SelectedClicked);
    m_table->setItemDelegate(new CellDelegate(*this, m_state));
    m_table->installEventFilter(this);
    m_table->horizontalHeader()->setSectionResizeMode(fixturesColumn, QHeaderView::Stretch);
    fitColumns();
    m_table->verticalHeader()->hide();
    connect(m_table, &QTableWidget::itemChanged, this, &NetworkWindow::cellEdited);
    connect(m_table, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) {
                if (!m_refreshing && row >= 0 && row != previousRow)
                    m_state.selectSection(static_cast<std::size_t>(row));
            });

    const auto button = [this](const char* name, const QString& text) {
        auto* made = new QPushButton(text, this);
        made->setObjectName(QLatin1String(name));
        made->setAccessibleName(QString(text).remove(QLatin1Char('&')));
        made->setAutoDefault(false);
        return made;
    };
    m_add = button("add", QStringLiteral("添加管段(&A)"));
    m_remove = button("remove", QStringLiteral("删除管段(&D)"));
    m_up = button("up", QStringLiteral("上移(&U)"));
    m_down = button("down", QStringLiteral("下移(&W)"));
    m_sheetButton = button("sheet", QStringLiteral("计算书(&P)..."));
    connect(m_add, &QPushButton::clicked, this, &NetworkWindow::addSection);
    connect(m_remove, &QPushButton::clicked, this, &NetworkWindow::removeSection);
    connect(m_up, &QPushButton::clicked, this, [this] { moveSection(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { moveSection(1); });
    connect(m_sheetButton, &QPushButton::clicked, this, &NetworkWindow::showSheet);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* made : {m_add, m_remove, m_up, m_down})
        buttons->addWidget(made);
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("notice"));
    buttons->addWidget(m_notice, 1);
    buttons->addWidget(m_sheetButton);

    auto* system = new QHBoxLayout;
    const auto field = [&](const char* name, const QString& caption, const QString& accessible) {
        auto* label = new QLabel(caption, this);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setAccessibleName(accessible);
        edit->setMaxLength(static_cast<int>(fieldCharacterLimit) + 1);
        label->setBuddy(edit);
        auto* blank = new QLabel(QStringLiteral("未填，按 0 计"), this);
        blank->setObjectName(QLatin1String(name) + QStringLiteral("Blank"));
        m_blankNotes.push_back(blank);
        system->addWidget(label);
        system->addWidget(edit);
        system->addWidget(blank);
        system->addSpacing(12);
        connect(edit, &QLineEdit::textEdited, this, &NetworkWindow::editSystem);
        return edit;
    };
    m_elevation = field("elevation", QStringLiteral("H1 (m)(&1):"), QStringLiteral("H1 (m)"));
    m_meter = field("meter", QStringLiteral("H3 (kPa)(&3):"), QStringLiteral("H3 (kPa)"));
    m_minimum = field("minimum", QStringLiteral("H4 (kPa)(&4):"), QStringLiteral("H4 (kPa)"));
    system->addStretch(1);
    m_pressure = new QLabel(this);
    m_pressure->setObjectName(QStringLiteral("pressure"));
    m_pressure->setWordWrap(true);
    m_pressure->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pressure->setTextFormat(Qt::PlainText);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    layout->addLayout(system);
    layout->addWidget(m_pressure);
    setTabOrder(m_table, m_add);
    setTabOrder(m_add, m_remove);
    setTabOrder(m_remove, m_up);
    setTabOrder(m_up, m_down);
    setTabOrder(m_down, m_sheetButton);
    setTabOrder(m_sheetButton, m_elevation);
    setTabOrder(m_elevation, m_meter);
    setTabOrder(m_meter, m_minimum);

    connect(&m_state, &ResultState::sectionsChanged, this, &NetworkWindow::refresh);
    for (const auto signal : {&ResultState::selectedInputsChanged, &ResultState::pipeInputsChanged})
        connect(&m_state, signal, this, &NetworkWindow::refreshSelected);
    resize(1100, 520);
    refresh();
}

void NetworkWindow::setRemoveQuestion(RemoveQuestion question) {
    m_askRemove = std::move(question);
}

void NetworkWindow::setLayoutScale(double scale) {
    if (scale < 1) {
        setFont(scaledFont(font(), scale));
        fitColumns();
    }
}

void NetworkWindow::fitColumns() {
    const QFontMetrics metrics(m_table->font());
    const QFontMetrics headingMetrics(m_table->horizontalHeader()->font());
    const int padding = metrics.horizontalAdvance(QStringLiteral("00"));
    for (int column = 0; column < columnCount; ++column) {
        if (column == fixturesColumn)
            continue;
        m_table->setColumnWidth(column,
                                std::max(headingMetrics.horizontalAdvance(headingOf(column)),
                                         metrics.horizontalAdvance(widestOf(column))) +
                                    padding);
    }
}

QTableWidgetItem* NetworkWindow::cell(int row, int column) {
    QTableWidgetItem* item = m_table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (editable(column))
            flags |= Qt::ItemIsEditable;
        if (column == routeColumn)
            flags |= Qt::ItemIsUserCheckable;
        item->setFlags(flags);
        if (column >= qgColumn && column != materialColumn && column != routeColumn)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_table->setItem(row, column, item);
    }
    return item;
}

void NetworkWindow::setDesignSource(std::function<QByteArray()> source) {
    m_designSource = std::move(source);
}

// The network's sheet, made from the state as it is; it follows each change while shown.
void NetworkWindow::showSheet() {
    if (!m_sheet) {
        m_sheet = new NetworkSheetWindow(m_state.projectName(), coreSections(m_state.sections()),
                                         m_state.systemInputs(), m_designSource, this);
        m_sheet->setLayoutScale(fitResizableOnWindow(*m_sheet, m_sheet->size(), *this));
    } else {
        // Closed, it followed no change.
        m_sheet->setNetwork(m_state.projectName(), coreSections(m_state.sections()),
                            m_state.systemInputs());
    }
    m_sheet->show();
    m_sheet->raise();
    m_sheet->activateWindow();
}

// Several changes at once (a typed key changes the section and its result) lay it out once.
void NetworkWindow::sheetLater() {
    if (!m_sheet || !m_sheet->isVisible() || m_sheetDue)
        return;
    m_sheetDue = true;
    QTimer::singleShot(0, this, &NetworkWindow::refreshSheet);
}

void NetworkWindow::refreshSheet() {
    m_sheetDue = false;
    if (m_sheet && m_sheet->isVisible())
        m_sheet->setNetwork(m_state.projectName(), coreSections(m_state.sections()),
                            m_state.systemInputs());
}

// The sections from the design's state as it is, each calculated again where it is not the one
// calculated before at its place.
void NetworkWindow::refresh() {
    std::vector<Section> sections = coreSections(m_state.sections());
    std::vector<SectionResult> results;
    results.reserve(sections.size());
    std::vector<std::size_t> changed;
    for (std::size_t index = 0; index < sections.size(); ++index) {
        if (index < m_calculated.size() && sections[index] == m_calculated[index]) {
            results.push_back(std::move(m_network.sections[index]));
        } else {
            results.push_back(calculateSection(sections[index]));
            changed.push_back(index);
        }
    }
    m_calculated = std::move(sections);
    m_network.sections = std::move(results);
    showChanged(changed);
}

// A keystroke in the main window: the selected section calculated again, and the route added up.
void NetworkWindow::refreshSelected() {
    const std::size_t selected = m_state.selectedSection();
    if (m_calculated.size() != m_state.sections().size()) {
        refresh();
        return;
    }
    Section section = coreSection(m_state.sections()[selected]);
    if (section == m_calculated[selected])
        return;
    m_network.sections[selected] = calculateSection(section);
    m_calculated[selected] = std::move(section);
    showChanged({selected});
}

// The route's pass over the results, then the rows that show anything else than before: the
// sections changed, those whose hints are others, and those whose hints name a changed one.
void NetworkWindow::showChanged(const std::vector<std::size_t>& changed) {
    std::vector<std::vector<FewerFixtures>> hintsBefore;
    hintsBefore.reserve(m_network.sections.size());
    for (const SectionResult& result : m_network.sections)
        hintsBefore.push_back(result.fewerFixtures);
    m_network =
        networkOfResults(m_calculated, std::move(m_network.sections), m_state.systemInputs());
    std::vector<bool> redraw(m_calculated.size(), false);
    for (const std::size_t index : changed)
        redraw[index] = true;
    for (std::size_t index = 0; index < redraw.size(); ++index) {
        const std::vector<FewerFixtures>& hints = m_network.sections[index].fewerFixtures;
        if (hints != hintsBefore[index] ||
            std::any_of(hints.begin(), hints.end(), [&](const FewerFixtures& hint) {
                return std::find(changed.begin(), changed.end(), hint.previousSection) !=
                       changed.end();
            }))
            redraw[index] = true;
    }
    m_refreshing = true;
    const int rows = static_cast<int>(m_calculated.size());
    if (m_table->rowCount() != rows)
        m_table->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        if (redraw[static_cast<std::size_t>(row)])
            fillRow(row, m_state.sections()[row], m_network.sections[row]);
    }
    m_refreshing = false;
    showSums();
}

// A row drawn again from the state: after an edit in place that the state refused or changed.
void NetworkWindow::showRow(int row) {
    m_refreshing = true;
    fillRow(row, m_state.sections()[row], m_network.sections[row]);
    m_refreshing = false;
}

// The selection, the buttons, the system's inputs and the line of H2 and H.
void NetworkWindow::showSums() {
    sheetLater();
    m_refreshing = true;
    const std::vector<DesignSection>& sections = m_state.sections();
    const NetworkResult& network = m_network;
    const int rows = static_cast<int>(sections.size());
    const int selected = static_cast<int>(m_state.selectedSection());
    if (m_table->currentRow() != selected)
        m_table->setCurrentCell(selected, std::max(0, m_table->currentColumn()));

    m_remove->setEnabled(rows > 1);
    m_add->setEnabled(sections.size() < sectionLimit);
    m_up->setEnabled(selected > 0);
    m_down->setEnabled(selected + 1 < rows);

    const SystemInputs& system = m_state.systemInputs();
    const std::array<std::pair<QLineEdit*, const std::string*>, 3> fields{
        {{m_elevation, &system.elevationText},
         {m_meter, &system.meterText},
         {m_minimum, &system.minimumText}}};
    const std::array<const SystemInput*, 3> read{&network.elevation, &network.meter,
                                                 &network.minimum};
    for (std::size_t at = 0; at < fields.size(); ++at) {
        const QString text = QString::fromStdString(*fields[at].second);
        if (fields[at].first->text() != text)
            fields[at].first->setText(text);
        m_blankNotes[at]->setVisible(read[at]->blank);
    }

    QStringList line;
    if (network.route.empty()) {
        line << QStringLiteral("未选最不利管路，不计算 H2 和 H");
    } else if (!network.routeGaps.empty()) {
        QStringList names;
        for (const std::size_t gap : network.routeGaps)
            names << QStringLiteral("“%1”").arg(sections[gap].name);
        line << QStringLiteral("最不利管路上的管段%1没有水头损失 h，不计算 H2 和 H")
                    .arg(names.join(QStringLiteral("、")));
    } else if (network.routeLoss) {
        line << QStringLiteral("最不利管路 H2 = Σh = %1 kPa")
                    .arg(QString::fromStdString(network.routeLoss->text));
    }
    if (network.pressureKpa && network.pressureMpa) {
        line << QStringLiteral("所需压力 H = %1 kPa（%2 MPa）")
                    .arg(QString::fromStdString(network.pressureKpa->text),
                         QString::fromStdString(network.pressureMpa->text));
    } else if (network.cannotCompute) {
        line << QStringLiteral("H2 或 H 超出了可计算的范围");
    } else {
        const std::array<QString, 3> names{QStringLiteral("H1"), QStringLiteral("H3"),
                                           QStringLiteral("H4")};
        for (std::size_t at = 0; at < read.size(); ++at) {
            if (const auto* fault = std::get_if<FieldFault>(&read[at]->read))
                line << fieldFaultText(*fault, names[at],
                                       QString::fromStdString(*fields[at].second)) +
                            QStringLiteral("，不计算 H");
        }
    }
    m_pressure->setText(line.join(QStringLiteral("；")));
    m_refreshing = false;
}

void NetworkWindow::fillRow(int row, const DesignSection& section, const SectionResult& result) {
    const auto set = [&](int column, const QString& text) {
        QTableWidgetItem* item = cell(row, column);
        if (item->text() != text)
            item->setText(text);
        item->setToolTip(QString());
    };
    const auto shown = [](const std::string& text) { return QString::fromStdString(text); };
    // A failure's reason spans the cells that it leaves empty. A span set redraws the whole
    // table, so it is set only where it is another.
    const auto* calculationFailure = std::get_if<CalculationFailure>(&result.calculation);
    const bool sizingFails = !calculationFailure && result.sizing &&
                             std::holds_alternative<SizingFailure>(*result.sizing);
    const auto span = [&](int first, int last, bool spanned) {
        const int columns = spanned ? last - first + 1 : 1;
        if (m_table->columnSpan(row, first) != columns)
            m_table->setSpan(row, first, 1, columns);
    };
    span(qgColumn, qgPrimeColumn, calculationFailure);
    span(innerColumn, frictionColumn, sizingFails);
    set(nameColumn, section.name);
    set(kindColumn, fromUtf8(buildingKinds[section.kind - 1].caption));
    set(fixturesColumn, fixturesText(section));
    // Each section up the route serves what the one before it serves: fewer is almost surely a
    // slip, which the cell says in the warning's red.
    QTableWidgetItem* fixtures = cell(row, fixturesColumn);
    QStringList fewer;
    for (const FewerFixtures& hint : result.fewerFixtures) {
        fewer << QStringLiteral("%1 %2，少于管段“%3”的 %4")
                     .arg(fromUtf8(fixtureCatalogue[hint.row].name))
                     .arg(hint.quantity)
                     .arg(m_state.sections()[hint.previousSection].name)
                     .arg(hint.previousQuantity);
    }
    const QString hints =
        fewer.isEmpty() ? QString()
                        : QStringLiteral("请核对：%1。").arg(fewer.join(QStringLiteral("；")));
    fixtures->setToolTip(hints.isEmpty() ? fixtures->text() : fixtures->text() + u'\n' + hints);
    fixtures->setData(Qt::AccessibleDescriptionRole, hints);
    fixtures->setForeground(hints.isEmpty() ? QBrush() : QBrush(warningTextColour()));
    set(materialColumn, materialCaption(section.pipe.material));
    set(lengthColumn, QString::fromStdString(section.pipe.lengthText));
    set(localColumn, QString::fromStdString(section.pipe.localPercentText));
    QTableWidgetItem* route = cell(row, routeColumn);
    const Qt::CheckState routeState = section.onRoute ? Qt::Checked : Qt::Unchecked;
    if (route->checkState() != routeState || route->data(Qt::CheckStateRole).isNull())
        route->setCheckState(routeState);
    route->setData(Qt::AccessibleTextRole, section.onRoute ? QStringLiteral("最不利管路上")
                                                           : QStringLiteral("不在最不利管路上"));

    const QString automatic = section.pipe.dn ? QString() : QStringLiteral("自动");
    for (const int column :
         {qgColumn, qgPrimeColumn, innerColumn, velocityColumn, frictionColumn, headLossColumn})
        set(column, QString());
    set(dnColumn, section.pipe.dn ? QString::number(*section.pipe.dn) : automatic);

    // A failure shows across the number cells that it leaves without a value.
    const auto reason = [&](int first, const QString& text) {
        set(first, text);
        cell(row, first)->setToolTip(text);
        cell(row, first)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    };
    cell(row, qgColumn)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cell(row, innerColumn)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (const auto* failure = std::get_if<CalculationFailure>(&result.calculation)) {
        reason(qgColumn, sectionFailureReason(coreSection(section), *failure));
        set(headLossColumn, QStringLiteral("—"));
        return;
    }
    const Sheet& sheet = std::get<Sheet>(result.calculation);
    set(qgColumn, shown(sheet.totalText));
    set(qgPrimeColumn, shown(result.designValueText.value_or("—")));
    if (!result.sizing) {
        set(headLossColumn, QStringLiteral("不计算"));
        return;
    }
    if (const auto* failure = std::get_if<SizingFailure>(&*result.sizing)) {
        reason(innerColumn, sizingFailureLine(*failure, section.pipe));
        set(headLossColumn, QStringLiteral("—"));
        return;
    }
    const ChosenSize& chosen = std::get<PipeSizing>(*result.sizing).chosen;
    const QString dn = QString::number(chosen.size.dn.value_or(0));
    set(dnColumn, section.pipe.dn || !chosen.size.dn ? dn : dn + QStringLiteral("（自动）"));
    if (!chosen.size.dn)
        set(dnColumn, QStringLiteral("—"));
    set(innerColumn, shown(chosen.size.innerText));
    set(velocityColumn, shown(chosen.size.velocityText));
    set(frictionColumn, shown(chosen.frictionPerMText));
    if (const auto* h = std::get_if<ShownValue>(&result.headLoss))
        set(headLossColumn, shown(h->text));
    else
        set(headLossColumn, std::get<NoHeadLoss>(result.headLoss) == NoHeadLoss::noLength
                                ? QStringLiteral("无管长")
                                : QStringLiteral("—"));
}

void NetworkWindow::cellEdited(QTableWidgetItem* item) {
    if (m_refreshing)
        return;
    const int row = item->row();
    const auto index = static_cast<std::size_t>(row);
    const DesignSection& section = m_state.sections()[index];
    PipeInputs pipe = section.pipe;
    switch (item->column()) {
    case nameColumn: {
        const auto taken =
            acceptedName(coreSections(m_state.sections()), index, item->text().toStdString());
        if (const auto* refusal = std::get_if<NameRefusal>(&taken)) {
            m_notice->setText(refusalWords(*refusal, item->text()));
            showRow(row);
            return;
        }
        m_notice->clear();
        m_state.setSectionName(index, QString::fromStdString(std::get<std::string>(taken)));
        showRow(row);
        return;
    }
    case lengthColumn:
        pipe.lengthText = item->text().toStdString();
        break;
    case localColumn:
        pipe.localPercentText = item->text().toStdString();
        break;
    case routeColumn:
        m_state.setSectionRoute(index, item->checkState() == Qt::Checked);
        return;
    default:
        return;
    }
    m_state.setSectionPipe(index, pipe);
    showRow(row);
}

void NetworkWindow::chooseMaterial(int row, PipeMaterial material) {
    const auto index = static_cast<std::size_t>(row);
    m_state.setSectionPipe(index, changeMaterial(m_state.sections()[index].pipe, material).inputs);
}

void NetworkWindow::chooseDn(int row, int dn) {
    const auto index = static_cast<std::size_t>(row);
    PipeInputs pipe = m_state.sections()[index].pipe;
    pipe.dn = dn > 0 ? std::optional(dn) : std::nullopt;
    m_state.setSectionPipe(index, pipe);
}

// The next section up serves the same fixtures and more: the new one starts as a copy.
void NetworkWindow::addSection() {
    const std::size_t selected = m_state.selectedSection();
    DesignSection added = m_state.sections()[selected];
    added.name =
        QString::fromStdString(addedSectionName(coreSections(m_state.sections()), selected));
    m_state.addSection(selected, std::move(added));
}

void NetworkWindow::removeSection() {
    if (m_state.sections().size() < 2)
        return;
    const std::size_t selected = m_state.selectedSection();
    if (!m_askRemove(this, QStringLiteral("删除管段“%1”？").arg(m_state.sections()[selected].name)))
        return;
    m_state.removeSection(selected);
}

void NetworkWindow::moveSection(int by) {
    const std::size_t selected = m_state.selectedSection();
    const auto to = static_cast<std::ptrdiff_t>(selected) + by;
    if (to < 0 || to >= static_cast<std::ptrdiff_t>(m_state.sections().size()))
        return;
    m_state.moveSection(selected, static_cast<std::size_t>(to));
}

void NetworkWindow::editSystem() {
    m_state.setSystemInputs({m_elevation->text().toStdString(), m_meter->text().toStdString(),
                             m_minimum->text().toStdString()});
}

// Delete removes the selected section, asking first; Enter edits the cell, as F2 does.
bool NetworkWindow::eventFilter(QObject* watched, QEvent* event) {
    // An open editor takes its own keys.
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete) {
            removeSection();
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_table->currentItem() &&
            editable(m_table->currentColumn())) {
            m_table->editItem(m_table->currentItem());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace varnholt
