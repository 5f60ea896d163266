#include "designfile/designfile.h"
#include "ui/main/mainwindow.h"
#include "ui/network/networkwindow.h"
#include "ui/shared/resultstate.h"
#include "ui/shared/tests/widgettest.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

using namespace varnholt;
using testsupport::find;

namespace {

constexpr int washbasinRow = 3;
constexpr int showerRow = 6;
constexpr int valveRow = 8;

// A bathhouse section (公共浴室, the kind's coefficients: 洗脸盆 0.8, 淋浴器 1.0,
// 大便器自闭式冲洗阀 0.03), PP-R S4 with 30 % local losses, as the window holds it.
DesignSection bathSection(const QString& name, int valves, int showers, int basins,
                          const char* length) {
    DesignSection section;
    section.name = name;
    section.kind = 2;
    for (int row = 0; row < fixtureCount; ++row) {
        if (!enablesRow(2, row))
            section.rows[row].quantityText = QStringLiteral("1");
    }
    const auto served = [&](int row, int count, const char* coefficient) {
        if (count > 0)
            section.rows[row] = {true, QString::number(count), QLatin1String(coefficient)};
    };
    served(valveRow, valves, "0.03");
    served(showerRow, showers, "1.0");
    served(washbasinRow, basins, "0.8");
    section.pipe.lengthText = length;
    return section;
}

// The data sheet's worked network: every section on the route; H1 3 m, H3 30 kPa, H4 100 kPa.
Design workedNetwork() {
    Design design;
    design.sections = {bathSection(QStringLiteral("1-2"), 1, 0, 0, "4"),
                       bathSection(QStringLiteral("2-3"), 1, 10, 0, "6"),
                       bathSection(QStringLiteral("3-4"), 1, 30, 6, "15")};
    design.system = {"3", "30", "100"};
    return design;
}

// The main window with the design opened from its file, which shows the network window.
struct Harness {
    QTemporaryDir folder;
    MainWindow window;
    QStringList messages;
    QStringList questions;
    bool removeAnswer = true;
    NetworkWindow* network = nullptr;
    QTableWidget* table = nullptr;

    explicit Harness(const Design& design) {
        window.setMessagePresenter([this](QWidget*, const QString& text) { messages << text; });
        window.setStrandedTicksQuestion([this](QWidget*, const QString& text) {
            messages << text;
            return StrandedTicksAnswer::close;
        });
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the main window never became active");
        const QString path = folder.filePath(QStringLiteral("network.varnholt"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(designJson(design, {})) < 0)
            qFatal("cannot write the design");
        file.close();
        if (!window.openDesign(path))
            qFatal("the design did not open: %s", qPrintable(messages.join('\n')));
        network = window.findChild<NetworkWindow*>(QStringLiteral("network"));
        if (!network)
            qFatal("no network window at the open of a network");
        network->setRemoveQuestion([this](QWidget*, const QString& text) {
            questions << text;
            return removeAnswer;
        });
        table = find<QTableWidget>(*network, QStringLiteral("sections"));
    }
    const ResultState& state() const { return window.resultState(); }
    QString text(int row, int column) const {
        const QTableWidgetItem* item = table->item(row, column);
        return item ? item->text() : QStringLiteral("(none)");
    }
    // qg / qg′, DN, dj, v, i, h: a row as the data sheet's table reads.
    QString rowText(int row) const {
        QStringList cells;
        for (const int column :
             {NetworkWindow::qgColumn, NetworkWindow::qgPrimeColumn, NetworkWindow::dnColumn,
              NetworkWindow::innerColumn, NetworkWindow::velocityColumn,
              NetworkWindow::frictionColumn, NetworkWindow::headLossColumn})
            cells << text(row, column);
        return cells.join(u' ');
    }
    QString pressure() const { return find<QLabel>(*network, QStringLiteral("pressure"))->text(); }
    QLineEdit* quantity(int row) { return find<QLineEdit>(window, "shulih", row); }
    QPushButton* button(const char* name) {
        return find<QPushButton>(*network, QLatin1String(name));
    }
    void select(int row) { table->setCurrentCell(row, NetworkWindow::nameColumn); }
    // Typed into a cell, as its editor commits it.
    void edit(int row, int column, const QString& typed) {
        table->item(row, column)->setText(typed);
    }
    QStringList names() const {
        QStringList all;
        for (const DesignSection& section : state().sections())
            all << section.name;
        return all;
    }
};

} // namespace

class NetworkWindowTest : public QObject {
    Q_OBJECT

private slots:
    void workedNetworkReadsAsTheDataSheet();
    void selectingLoadsTheSectionQuietly();
    void selectingEndsCtrlZOfAKindChange();
    void failingSectionFailsAloneOnAndOffTheRoute();
    void sectionsAreAddedRemovedAndMoved();
    void namesAreRefusedAndTheOldOneKept();
    void systemInputsMakeThePressure();
    void keysReachTheTableAndTheButtons();
    void tableAndSheetShowOnePipe();
    void fewerFixturesUpTheRouteAreHinted();
    void sheetFollowsTheDesign();
    void rowsRedrawnAloneAsTheTableBuiltAnew();
};

// The data sheet's table, by hand: 1-2 0.036 / 1.2, DN40 dj 38.8, v 1.01, i 0.3309, h 1.72;
// 2-3 1.536 / 2.7, DN50 dj 48.8, v 1.44, i 0.4856, h 3.79; 3-4 5.496 / 6.66, DN80 dj 69.8,
// v 1.74, i 0.4515, h 8.81; H2 = 14.31 kPa, H = 3 × 9.81 + 14.31 + 30 + 100 = 173.7 kPa.
void NetworkWindowTest::workedNetworkReadsAsTheDataSheet() {
    Harness h(workedNetwork());
    QCOMPARE(h.network->windowTitle(), QStringLiteral("给水管网水力计算 - Varnholt"));
    QVERIFY(h.messages.isEmpty());
    QCOMPARE(h.table->rowCount(), 3);
    QCOMPARE(h.rowText(0), QStringLiteral("0.036 1.2 40（自动） 38.8 1.01 0.3309 1.72"));
    QCOMPARE(h.rowText(1), QStringLiteral("1.536 2.7 50（自动） 48.8 1.44 0.4856 3.79"));
    QCOMPARE(h.rowText(2), QStringLiteral("5.496 6.66 80（自动） 69.8 1.74 0.4515 8.81"));
    QCOMPARE(h.text(2, NetworkWindow::nameColumn), QStringLiteral("3-4"));
    QCOMPARE(h.text(2, NetworkWindow::kindColumn), QStringLiteral("公共浴室"));
    QCOMPARE(h.text(2, NetworkWindow::fixturesColumn),
             QStringLiteral("洗脸盆、盥洗槽水龙头 6，淋浴器 30，大便器自闭式冲洗阀 1"));
    QCOMPARE(h.text(2, NetworkWindow::materialColumn), QStringLiteral("PP-R 管 S4"));
    QCOMPARE(h.text(2, NetworkWindow::lengthColumn), QStringLiteral("15"));
    QCOMPARE(h.text(2, NetworkWindow::localColumn), QStringLiteral("30"));
    QCOMPARE(h.table->item(2, NetworkWindow::routeColumn)->checkState(), Qt::Checked);
    QCOMPARE(h.pressure(),
             QStringLiteral("最不利管路 H2 = Σh = 14.31 kPa；所需压力 H = 173.7 kPa（0.174 MPa）"));
    QCOMPARE(find<QLineEdit>(*h.network, QStringLiteral("elevation"))->text(), QStringLiteral("3"));
    QVERIFY(find<QLabel>(*h.network, QStringLiteral("minimumBlank"))->isHidden());
    // The main window edits the first, and its caption names it.
    QCOMPARE(h.table->currentRow(), 0);
    QCOMPARE(h.window.windowTitle(), QStringLiteral("network.varnholt - 管段 1-2 - Varnholt"));
}

// A selection loads the section as an open does, without a question or a message, the design's
// changed mark as it was; a change in the main window then is that section's, and its row
// follows at once, while the result greys until 开始计算.
void NetworkWindowTest::selectingLoadsTheSectionQuietly() {
    Harness h(workedNetwork());
    h.select(2);
    QCOMPARE(h.state().selectedSection(), std::size_t(2));
    QCOMPARE(h.quantity(showerRow)->text(), QStringLiteral("30"));
    QCOMPARE(h.quantity(washbasinRow)->text(), QStringLiteral("6"));
    QCOMPARE(h.state().resultText(), QStringLiteral("5.496"));
    QVERIFY(!h.window.isResultOutOfDate());
    QVERIFY(!h.state().isModified());
    QVERIFY(h.messages.isEmpty());
    QCOMPARE(h.window.windowTitle(), QStringLiteral("network.varnholt - 管段 3-4 - Varnholt"));

    // 300 showers: 0.03 × 1 × 1.2 + 1.0 × 300 × 0.15 + 0.8 × 6 × 0.2 = 0.036 + 45 + 0.96.
    h.window.activateWindow();
    h.quantity(showerRow)->setFocus();
    h.quantity(showerRow)->end(false);
    QTest::keyClicks(h.quantity(showerRow), QStringLiteral("0"));
    QCOMPARE(h.text(2, NetworkWindow::qgColumn), QStringLiteral("45.996"));
    QCOMPARE(h.state().sections()[2].rows[showerRow].quantityText, QStringLiteral("300"));
    QVERIFY(h.window.isResultOutOfDate());
    QVERIFY(h.state().isModified());
    // The others are as they were.
    QCOMPARE(h.state().sections()[1].rows[showerRow].quantityText, QStringLiteral("10"));

    // Ctrl+P shows the selected section's sheet, its pipe fields the section's.
    QTest::keySequence(&h.window, QKeySequence::Print);
    auto* sheet = h.window.findChild<QDialog*>(QStringLiteral("sheet"));
    QVERIFY(sheet);
    auto* length = find<QLineEdit>(*sheet, QStringLiteral("pipeLength"));
    QCOMPARE(length->text(), QStringLiteral("15"));

    // Back to 1-2: its own result, calculated, the changed mark kept.
    h.select(0);
    QCOMPARE(length->text(), QStringLiteral("4"));
    QCOMPARE(h.state().resultText(), QStringLiteral("0.036"));
    QVERIFY(!h.window.isResultOutOfDate());
    QVERIFY(h.state().isModified());
    QCOMPARE(h.window.windowTitle(), QStringLiteral("network.varnholt* - 管段 1-2 - Varnholt"));
}

// Ctrl+Z takes back a change of kind in the section where it was made, never in another.
void NetworkWindowTest::selectingEndsCtrlZOfAKindChange() {
    Harness h(workedNetwork());
    auto* cinema = find<QRadioButton>(h.window, QStringLiteral("Option3"));
    QTest::mouseClick(cinema, Qt::LeftButton);
    QCOMPARE(h.state().sections()[0].kind, 3);
    h.select(1);
    const DesignSection before = h.state().sections()[1];
    auto* bathhouse = find<QRadioButton>(h.window, QStringLiteral("Option2"));
    QVERIFY(bathhouse->isChecked());
    bathhouse->setFocus();
    QTest::keySequence(bathhouse, QKeySequence::Undo);
    QCOMPARE(h.state().sections()[0].kind, 3);
    QVERIFY(h.state().sections()[1] == before);
    QVERIFY(bathhouse->isChecked());
}

// 2-3 with a quantity that is no number: its reason in its row, and no message at its
// selection. On the route H names it; off it, H2 = 1.72 + 8.81 = 10.53 kPa (unrounded
// 1.7207 + 8.8043), H = 29.43 + 10.525 + 30 + 100 = 169.955 kPa, shown 170.0 (0.170 MPa).
void NetworkWindowTest::failingSectionFailsAloneOnAndOffTheRoute() {
    Design design = workedNetwork();
    design.sections[1].rows[showerRow].quantityText = QStringLiteral("abc");
    Harness h(design);
    const QString reason = QStringLiteral("“淋浴器”的数量“abc”不是一个数，无法计算。");
    QCOMPARE(h.text(1, NetworkWindow::qgColumn), reason);
    QCOMPARE(h.table->columnSpan(1, NetworkWindow::qgColumn), 2);
    QCOMPARE(h.text(1, NetworkWindow::headLossColumn), QStringLiteral("—"));
    QCOMPARE(h.pressure(), QStringLiteral("最不利管路上的管段“2-3”没有水头损失 h，不计算 H2 和 H"));
    h.select(1);
    QVERIFY2(h.messages.isEmpty(), qPrintable(h.messages.join('\n')));
    QVERIFY(!h.state().hasResult());
    QCOMPARE(h.text(1, NetworkWindow::qgColumn), reason);

    h.table->item(1, NetworkWindow::routeColumn)->setCheckState(Qt::Unchecked);
    QVERIFY(!h.state().sections()[1].onRoute);
    QCOMPARE(h.pressure(),
             QStringLiteral("最不利管路 H2 = Σh = 10.53 kPa；所需压力 H = 170.0 kPa（0.170 MPa）"));
    QCOMPARE(h.text(1, NetworkWindow::qgColumn), reason);
    // No section on the route.
    h.table->item(0, NetworkWindow::routeColumn)->setCheckState(Qt::Unchecked);
    h.table->item(2, NetworkWindow::routeColumn)->setCheckState(Qt::Unchecked);
    QCOMPARE(h.pressure(), QStringLiteral("未选最不利管路，不计算 H2 和 H"));
}

void NetworkWindowTest::sectionsAreAddedRemovedAndMoved() {
    Harness h(workedNetwork());
    h.select(2);
    // After 3-4 comes 4-5, a copy of it, selected and in the main window.
    QTest::mouseClick(h.button("add"), Qt::LeftButton);
    QCOMPARE(h.names(), QStringList({"1-2", "2-3", "3-4", "4-5"}));
    QCOMPARE(h.state().selectedSection(), std::size_t(3));
    QCOMPARE(h.table->currentRow(), 3);
    QCOMPARE(h.rowText(3), h.rowText(2));
    QCOMPARE(h.quantity(showerRow)->text(), QStringLiteral("30"));
    QVERIFY(h.state().isModified());

    // Removing asks; 取消 keeps it.
    h.removeAnswer = false;
    QTest::mouseClick(h.button("remove"), Qt::LeftButton);
    QCOMPARE(h.questions, QStringList{QStringLiteral("删除管段“4-5”？")});
    QCOMPARE(h.names().size(), 4);
    // The last one gone, the one before it is selected.
    h.removeAnswer = true;
    QTest::mouseClick(h.button("remove"), Qt::LeftButton);
    QCOMPARE(h.names(), QStringList({"1-2", "2-3", "3-4"}));
    QCOMPARE(h.state().selectedSection(), std::size_t(2));
    // Another gone, the one after it.
    h.select(0);
    QTest::mouseClick(h.button("remove"), Qt::LeftButton);
    QCOMPARE(h.names(), QStringList({"2-3", "3-4"}));
    QCOMPARE(h.state().selectedSection(), std::size_t(0));
    QCOMPARE(h.quantity(showerRow)->text(), QStringLiteral("10"));

    // 下移, then 上移: the section moves with its selection.
    QVERIFY(!h.button("up")->isEnabled());
    QTest::mouseClick(h.button("down"), Qt::LeftButton);
    QCOMPARE(h.names(), QStringList({"3-4", "2-3"}));
    QCOMPARE(h.state().selectedSection(), std::size_t(1));
    QCOMPARE(h.table->currentRow(), 1);
    QVERIFY(!h.button("down")->isEnabled());
    QTest::mouseClick(h.button("up"), Qt::LeftButton);
    QCOMPARE(h.names(), QStringList({"2-3", "3-4"}));

    // One section left: 删除管段 is disabled, and a design of one section names none.
    QTest::mouseClick(h.button("remove"), Qt::LeftButton);
    QCOMPARE(h.names(), QStringList{"3-4"});
    QVERIFY(!h.button("remove")->isEnabled());
    QCOMPARE(h.window.windowTitle(), QStringLiteral("network.varnholt* - Varnholt"));
}

void NetworkWindowTest::namesAreRefusedAndTheOldOneKept() {
    Harness h(workedNetwork());
    const auto notice = [&] { return find<QLabel>(*h.network, QStringLiteral("notice"))->text(); };
    h.edit(1, NetworkWindow::nameColumn, QStringLiteral("1-2"));
    QCOMPARE(h.names(), QStringList({"1-2", "2-3", "3-4"}));
    QCOMPARE(h.text(1, NetworkWindow::nameColumn), QStringLiteral("2-3"));
    QCOMPARE(notice(), QStringLiteral("已有名为“1-2”的管段，仍为原来的名称。"));
    h.edit(1, NetworkWindow::nameColumn, QStringLiteral(" 　"));
    QCOMPARE(h.text(1, NetworkWindow::nameColumn), QStringLiteral("2-3"));
    QCOMPARE(notice(), QStringLiteral("管段名称不能为空，仍为原来的名称。"));
    // Blanks at the ends are no part of a name.
    h.edit(1, NetworkWindow::nameColumn, QStringLiteral(" 立管 A "));
    QCOMPARE(h.names(), QStringList({"1-2", "立管 A", "3-4"}));
    QCOMPARE(h.text(1, NetworkWindow::nameColumn), QStringLiteral("立管 A"));
    QVERIFY(notice().isEmpty());

    // The pipe's texts edit the state, which the sheet sizes: L 8 m for 1-2, the selected one.
    h.edit(0, NetworkWindow::lengthColumn, QStringLiteral("8"));
    QCOMPARE(h.state().pipeInputs().lengthText, std::string("8"));
    // h = 0.3309 × 8 × 1.3 = 3.44 kPa.
    QCOMPARE(h.text(0, NetworkWindow::headLossColumn), QStringLiteral("3.44"));
    h.network->chooseDn(1, 65);
    QCOMPARE(h.state().sections()[1].pipe.dn, std::optional(65));
    QCOMPARE(h.text(1, NetworkWindow::dnColumn), QStringLiteral("65"));
    h.network->chooseMaterial(1, PipeMaterial::steel);
    QCOMPARE(h.state().sections()[1].pipe.material, PipeMaterial::steel);
}

// H1 may be negative: −2 m gives 29.43 − 19.62 = 9.81 kPa less, 163.9 kPa. A blank counts as 0.
void NetworkWindowTest::systemInputsMakeThePressure() {
    Harness h(workedNetwork());
    auto* elevation = find<QLineEdit>(*h.network, QStringLiteral("elevation"));
    auto* minimum = find<QLineEdit>(*h.network, QStringLiteral("minimum"));
    elevation->selectAll();
    QTest::keyClicks(elevation, QStringLiteral("-2"));
    QCOMPARE(h.state().systemInputs().elevationText, std::string("-2"));
    // −19.62 + 14.31 + 30 + 100 = 124.69.
    QCOMPARE(h.pressure(),
             QStringLiteral("最不利管路 H2 = Σh = 14.31 kPa；所需压力 H = 124.7 kPa（0.125 MPa）"));
    minimum->selectAll();
    QTest::keyClick(minimum, Qt::Key_Backspace);
    QVERIFY(!find<QLabel>(*h.network, QStringLiteral("minimumBlank"))->isHidden());
    // −19.62 + 14.31 + 30 = 24.69.
    QCOMPARE(h.pressure(),
             QStringLiteral("最不利管路 H2 = Σh = 14.31 kPa；所需压力 H = 24.7 kPa（0.025 MPa）"));
    QTest::keyClicks(minimum, QStringLiteral("abc"));
    QCOMPARE(h.pressure(),
             QStringLiteral("最不利管路 H2 = Σh = 14.31 kPa；H4“abc”不是一个数，不计算 H"));
    QVERIFY(h.state().isModified());
}

void NetworkWindowTest::keysReachTheTableAndTheButtons() {
    Harness h(workedNetwork());
    // The window's own focus, whichever window the platform makes active.
    h.table->setFocus();
    h.select(1);
    QTest::keyClick(h.table, Qt::Key_Down);
    QCOMPARE(h.state().selectedSection(), std::size_t(2));
    h.removeAnswer = false;
    QTest::keyClick(h.table, Qt::Key_Delete);
    QCOMPARE(h.questions, QStringList{QStringLiteral("删除管段“3-4”？")});
    // Enter edits the cell; its editor takes the name, and Enter commits it.
    h.table->setCurrentCell(2, NetworkWindow::nameColumn);
    QTest::keyClick(h.table, Qt::Key_Return);
    auto* editor = h.table->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("5-6"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor commits once the event loop runs.
    QTRY_COMPARE(h.names(), QStringList({"1-2", "2-3", "5-6"}));
    h.table->setFocus();
    QTest::keyClick(h.table, Qt::Key_Tab);
    QCOMPARE(h.network->focusWidget(), h.button("add"));
    for (QWidget* control : h.network->findChildren<QWidget*>()) {
        if (control->focusPolicy() & Qt::TabFocus)
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
    }
}

// The selected section's pipe in the sheet's fields and in its row: a change in one is the
// other's at once.
void NetworkWindowTest::tableAndSheetShowOnePipe() {
    Harness h(workedNetwork());
    QTest::keySequence(&h.window, QKeySequence::Print);
    auto* sheet = h.window.findChild<QDialog*>(QStringLiteral("sheet"));
    QVERIFY(sheet);
    auto* length = find<QLineEdit>(*sheet, QStringLiteral("pipeLength"));
    length->selectAll();
    QTest::keyClicks(length, QStringLiteral("8"));
    QCOMPARE(h.text(0, NetworkWindow::lengthColumn), QStringLiteral("8"));
    // h = 0.3309 × 8 × 1.3 = 3.44 kPa.
    QCOMPARE(h.text(0, NetworkWindow::headLossColumn), QStringLiteral("3.44"));
    h.edit(0, NetworkWindow::localColumn, QStringLiteral("20"));
    QCOMPARE(find<QLineEdit>(*sheet, QStringLiteral("localPercent"))->text(), QStringLiteral("20"));
    // A section beside the selected one leaves the sheet as it is.
    h.edit(1, NetworkWindow::lengthColumn, QStringLiteral("7"));
    QCOMPARE(length->text(), QStringLiteral("8"));
}

// 2-3 after 3-4 on the route serves no washbasin and 10 showers where 3-4 serves 6 and 30: a
// hint on its fixtures, in row order.
void NetworkWindowTest::fewerFixturesUpTheRouteAreHinted() {
    Design design = workedNetwork();
    std::swap(design.sections[1], design.sections[2]);
    Harness h(design);
    const QTableWidgetItem* fixtures = h.table->item(2, NetworkWindow::fixturesColumn);
    QCOMPARE(fixtures->data(Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("请核对：洗脸盆、盥洗槽水龙头 0，少于管段“3-4”的 6；"
                            "淋浴器 10，少于管段“3-4”的 30。"));
    QCOMPARE(h.table->item(1, NetworkWindow::fixturesColumn)
                 ->data(Qt::AccessibleDescriptionRole)
                 .toString(),
             QString());
}

namespace {

// Every cell as it shows: its text, tool tip, description, colour and span.
QStringList cellsOf(const QTableWidget& table) {
    QStringList cells;
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = 0; column < table.columnCount(); ++column) {
            const QTableWidgetItem* item = table.item(row, column);
            cells << QStringLiteral("%1,%2 [%3] [%4] [%5] %6 %7")
                         .arg(row)
                         .arg(column)
                         .arg(item ? item->text() : QString(), item ? item->toolTip() : QString(),
                              item ? item->data(Qt::AccessibleDescriptionRole).toString()
                                   : QString())
                         .arg(item ? item->foreground().color().name() : QString())
                         .arg(table.columnSpan(row, column));
        }
    }
    return cells;
}

} // namespace

// A change redraws only the rows that it changes: after each, the table is the one that the same
// design opened anew shows. A rename changes the hint of the section after it, a keystroke in the
// main window its own row and the next one's hint, a failure spans its cells and its fix ends
// the span, a move two rows.
void NetworkWindowTest::rowsRedrawnAloneAsTheTableBuiltAnew() {
    Design design = workedNetwork();
    std::swap(design.sections[1], design.sections[2]);
    design.sections.push_back(bathSection(QStringLiteral("4-5"), 1, 30, 6, "3"));
    Harness h(design);
    const auto sameAsAnew = [&h](const char* step) {
        Harness anew(h.state().design());
        const QStringList now = cellsOf(*h.table);
        const QStringList built = cellsOf(*anew.table);
        for (qsizetype at = 0; at < built.size(); ++at) {
            if (now.value(at) != built[at])
                qWarning("%s: %s, anew %s", step, qPrintable(now.value(at)), qPrintable(built[at]));
        }
        return now == built;
    };
    h.edit(1, NetworkWindow::nameColumn, QStringLiteral("X"));
    QVERIFY(sameAsAnew("rename"));
    QVERIFY(h.text(2, NetworkWindow::fixturesColumn).size() > 0);
    QVERIFY(h.table->item(2, NetworkWindow::fixturesColumn)->toolTip().contains(u"“X”"));

    h.select(1);
    QLineEdit* showers = h.quantity(showerRow);
    showers->end(false);
    QTest::keyClick(showers, Qt::Key_Backspace); // 30 showers: 3
    QVERIFY(sameAsAnew("keystroke"));
    QTest::keyClicks(showers, QStringLiteral("a"));
    QCOMPARE(h.table->columnSpan(1, NetworkWindow::qgColumn), 2);
    QVERIFY(sameAsAnew("failure"));
    QTest::keyClick(showers, Qt::Key_Backspace);
    QCOMPARE(h.table->columnSpan(1, NetworkWindow::qgColumn), 1);
    QVERIFY(sameAsAnew("fixed"));

    QTest::mouseClick(h.button("down"), Qt::LeftButton);
    QCOMPARE(h.names(), (QStringList{"1-2", "2-3", "X", "4-5"}));
    QVERIFY(sameAsAnew("moved"));
}

int main(int argc, char* argv[]) {
    return testsupport::runWidgetTest<NetworkWindowTest>(argc, argv);
}

// 计算书(P)... shows the network's sheet of the design as it is, and it follows each change while
// shown: 1-2 at L 8 gives h = 0.330858 × 8 × 1.3 = 3.44092 kPa; with 2-3's 0.48563 × 6 × 1.3 =
// 3.78791 and 3-4's 0.45150 × 15 × 1.3 = 8.80425, H2 = 16.0331 kPa, shown 16.03 (the shown parts
// add up to 16.04), and H = 29.43 + 16.0331 + 130 = 175.46, shown 175.5 kPa.
void NetworkWindowTest::sheetFollowsTheDesign() {
    Harness h(workedNetwork());
    QTest::mouseClick(h.button("sheet"), Qt::LeftButton);
    auto* sheet = h.network->findChild<QDialog*>(QStringLiteral("networkSheet"));
    QVERIFY(sheet);
    QVERIFY(sheet->isVisible());
    auto* text = find<QTextBrowser>(*sheet, QStringLiteral("sheetText"));
    QVERIFY2(text->toPlainText().contains(QStringLiteral("14.31")),
             qPrintable(text->toPlainText()));
    h.edit(0, NetworkWindow::lengthColumn, QStringLiteral("8"));
    QTRY_VERIFY2(text->toPlainText().contains(QStringLiteral("= 16.03 kPa")),
                 qPrintable(text->toPlainText()));
    QVERIFY(text->toPlainText().contains(QStringLiteral("175.5")));

    // Closed, then shown again after a change: the design as it is then. 1-2 at L 4 again.
    sheet->close();
    h.edit(0, NetworkWindow::lengthColumn, QStringLiteral("4"));
    QTest::mouseClick(h.button("sheet"), Qt::LeftButton);
    QVERIFY(sheet->isVisible());
    QVERIFY2(text->toPlainText().contains(QStringLiteral("= 14.31 kPa")),
             qPrintable(text->toPlainText()));
}

#include "networkwindow_test.moc"
