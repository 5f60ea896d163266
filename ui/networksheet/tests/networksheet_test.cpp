#include "core/network.h"
#include "core/tests/workednetwork.h"
#include "designfile/pdfdesign.h"
#include "ui/networksheet/networksheetwindow.h"
#include "ui/shared/tests/widgettest.h"
#include "ui/sheet/tests/brokenunit.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextFrame>
#include <QTextTable>

#include <cmath>
#include <string>
#include <vector>

using namespace varnholt;
using namespace varnholt::fixtures;

namespace {

// Each section's h by hand, i = 105 · 140^−1.85 · dj^−4.87 · q^1.85 (q in m³/s, dj in m),
// h = 1.3 · i · L: 1-2 q 1.2 L/s, dj 50 − 2 × 5.6 = 38.8 mm, L 4; 2-3 2.7 L/s, 63 − 2 × 7.1 =
// 48.8 mm, L 6; 3-4 6.66 L/s, 90 − 2 × 10.1 = 69.8 mm, L 15.
const double handH[] = {1.72080071663908, 3.78761184713857, 8.80518449598501};
constexpr double handH2 = 14.3135970597627;

const QByteArray designJson = R"({"formatVersion": 3, "sections": []})";

struct Harness {
    NetworkSheetWindow window;
    QStringList messages;
    QTemporaryDir documents;

    explicit Harness(std::vector<Section> sections = workedNetwork(),
                     SystemInputs system = workedSystem)
        : window(QStringLiteral("浴室工程"), std::move(sections), std::move(system),
                 [] { return designJson; }) {
        window.setMessagePresenter([this](QWidget*, const QString& text) { messages << text; });
        window.setDocumentsFolder(documents.path());
        // Its text is set as it is shown.
        window.show();
    }
    QTextBrowser* view() { return testsupport::find<QTextBrowser>(window, "sheetText"); }
    QString text() { return view()->toPlainText(); }
    QString copied() {
        QTest::mouseClick(testsupport::find<QPushButton>(window, "copy"), Qt::LeftButton);
        return QApplication::clipboard()->mimeData()->text();
    }
    QString savePdf() {
        const QString path = documents.filePath(QStringLiteral("network.pdf"));
        window.setSaveFileChooser([path](QWidget*, const QString&) { return path; });
        QTest::mouseClick(testsupport::find<QPushButton>(window, "savePdf"), Qt::LeftButton);
        return path;
    }
    // The window's hydraulic table (its first), a row per line, cells joined by "|".
    QStringList tableRows() {
        QStringList rows;
        for (QTextFrame* frame : view()->document()->rootFrame()->childFrames()) {
            auto* table = qobject_cast<QTextTable*>(frame);
            if (!table)
                continue;
            for (int row = 0; row < table->rows(); ++row) {
                QStringList cells;
                for (int column = 0; column < table->columns(); ++column) {
                    const QTextTableCell cell = table->cellAt(row, column);
                    if (cell.column() != column)
                        continue; // spanned
                    QTextCursor cursor = cell.firstCursorPosition();
                    cursor.setPosition(cell.lastCursorPosition().position(),
                                       QTextCursor::KeepAnchor);
                    cells << cursor.selectedText();
                }
                rows << cells.join(u'|');
            }
            break;
        }
        return rows;
    }
};

QString runTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(QStandardPaths::findExecutable(tool), arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// What a PDF gives back as text, without the blanks and line ends that laying it out adds.
QString pdfText(const QString& path) {
    return runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")})
        .remove(QRegularExpression(QStringLiteral("\\s")));
}

// The copy's line of a section's row in the hydraulic table.
QStringList copiedRow(const QString& copy, const QString& name) {
    for (const QString& line : copy.split(u'\n')) {
        if (line.startsWith(name + u'\t'))
            return line.split(u'\t');
    }
    return {};
}

} // namespace

class NetworkSheetTest : public QObject {
    Q_OBJECT

private slots:
    void workedNetworkReadsAsTheDataSheet();
    void copyHoldsTheFullDigits();
    void pdfHoldsTheSheet();
    void routeAndPressure_data();
    void routeAndPressure();
    void failingSectionShowsItsReasonInItsRow();
    void followsTheDesign();
    void everyTableRepeatsItsHeadingOverAPage();
    void windowKeepsUnitsWholeAsShown();
    void printsTheRangeChosen();
};

void NetworkSheetTest::workedNetworkReadsAsTheDataSheet() {
    Harness harness;
    QCOMPARE(harness.window.objectName(), QStringLiteral("networkSheet"));
    QCOMPARE(harness.window.windowTitle(), QStringLiteral("水力计算书 - Varnholt"));
    const QStringList rows = harness.tableRows();
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[1],
             QStringLiteral("1-2|公共浴室|0.036|1.2|PP-R 管 S4|40|38.8|1.01|0.3309|4|1.72|是"));
    QCOMPARE(rows[2],
             QStringLiteral("2-3|公共浴室|1.536|2.7|PP-R 管 S4|50|48.8|1.44|0.4856|6|3.79|是"));
    QCOMPARE(rows[3],
             QStringLiteral("3-4|公共浴室|5.496|6.66|PP-R 管 S4|80|69.8|1.74|0.4515|15|8.81|是"));
    const QString text = harness.text();
    QVERIFY(text.contains(QStringLiteral("H2 = Σh = 1.72 + 3.79 + 8.81 = 14.31 kPa")));
    // 3 × 9.81 + 14.31 + 30 + 100 = 173.7 kPa.
    QVERIFY(text.contains(QStringLiteral("H1 = 3 m，H1 × 9.81 = 29.43 kPa")));
    QVERIFY(text.contains(QStringLiteral("H3 = 30 kPa")));
    QVERIFY(text.contains(QStringLiteral("H4 = 100 kPa")));
    QVERIFY(text.contains(
        QStringLiteral("所需压力 H = 29.43 + 14.31 + 30 + 100 = 173.7 kPa（0.174 MPa）")));
    QVERIFY(text.contains(QStringLiteral("故显示的和可能与各显示项之和在末位相差")));
    // Each section's own working, in the table's order, headed by its name.
    const qsizetype first = text.indexOf(QStringLiteral("管段 1-2"));
    const qsizetype second = text.indexOf(QStringLiteral("管段 2-3"));
    const qsizetype third = text.indexOf(QStringLiteral("管段 3-4"));
    QVERIFY(first > text.indexOf(QStringLiteral("所需压力 H")));
    QVERIFY(first < second && second < third);
    QVERIFY(text.indexOf(QStringLiteral("选用 DN40"), first) < second);
    QVERIFY(text.indexOf(QStringLiteral("选用 DN50"), second) < third);
    QVERIFY(text.indexOf(QStringLiteral("选用 DN80"), third) > third);
    // 1-2: one flush valve, 0.03 × 1 × 1.2 = 0.036; the note gives the valve's 1.2 L/s.
    QVERIFY(text.indexOf(QStringLiteral("规范校核"), first) < second);
    QVERIFY(text.indexOf(QStringLiteral("h = hy + hj = 8.81 kPa"), third) > third);
    QVERIFY(text.lastIndexOf(QStringLiteral("审核")) > third);
    QVERIFY(text.trimmed().split(u'\n').last().startsWith(QStringLiteral("Varnholt ")));
}

void NetworkSheetTest::copyHoldsTheFullDigits() {
    Harness harness;
    const QString copy = harness.copied();
    QVERIFY(copy.contains(QStringLiteral(
        "管段\t建筑性质\tqg (L/s)\tqg′ (L/s)\t管材\tDN\tdj (mm)\tv (m/s)\ti (kPa/m)\tL (m)\t"
        "h (kPa)\t最不利")));
    const char* names[] = {"1-2", "2-3", "3-4"};
    double sum = 0;
    for (int index = 0; index < 3; ++index) {
        const QStringList row = copiedRow(copy, QLatin1String(names[index]));
        QCOMPARE(row.size(), 12);
        // Its 15 significant digits, as the hand calculation gives them.
        QCOMPARE(row[10], QString::number(handH[index], 'g', 15));
        sum += row[10].toDouble();
    }
    QCOMPARE(copiedRow(copy, QStringLiteral("1-2")).mid(2, 4),
             (QStringList{"0.036", "1.2", "PP-R 管 S4", "40"}));
    QCOMPARE(copiedRow(copy, QStringLiteral("1-2"))[8], QStringLiteral("0.330923214738284"));
    // A spreadsheet's SUM of the column is H2 within its 15th digit; the shown parts add up to
    // 14.32, the shown sum is 14.31.
    QVERIFY(std::abs(sum - handH2) < 1e-13 * handH2);
    QVERIFY(copy.contains(QStringLiteral("H2 = Σh = 1.72 + 3.79 + 8.81 = 14.31 kPa")));
    QVERIFY(copy.contains(QStringLiteral("173.7 kPa（0.174 MPa）")));
    QVERIFY(copy.contains(QStringLiteral("选用 DN80")));
    QVERIFY(QApplication::clipboard()->mimeData()->html().contains(QStringLiteral("<table")));
}

void NetworkSheetTest::pdfHoldsTheSheet() {
    Harness harness;
    QVERIFY(harness.window.proposedPdfPath().contains(QStringLiteral("水力计算书-浴室工程-")));
    const QString path = harness.savePdf();
    QVERIFY2(harness.messages.isEmpty(), qPrintable(harness.messages.join(u'\n')));
    // Windows programs under Wine have none: there the setup test reads the saved PDF.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("no pdftotext (poppler-utils) to read the PDF back");
    const QString text = pdfText(path);
    for (const QString& expected :
         {QStringLiteral("水力计算书–浴室工程"), QStringLiteral("H2=Σh=1.72+3.79+8.81=14.31kPa"),
          QStringLiteral("所需压力H=29.43+14.31+30+100=173.7kPa（0.174MPa）"),
          QStringLiteral("0.0361.2PP-R管S44038.81.010.330941.72是"),
          QStringLiteral("1.5362.7PP-R管S45048.81.440.485663.79是"),
          QStringLiteral("5.4966.66PP-R管S48069.81.740.4515158.81是"), QStringLiteral("管段3-4"),
          QStringLiteral("选用DN80")})
        QVERIFY2(text.contains(expected), qPrintable(expected));
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    QVERIFY2(info.contains(QStringLiteral("水力计算书 – 浴室工程")), qPrintable(info));
    // A4 landscape: 297 × 210 mm.
    QVERIFY2(info.contains(QStringLiteral("842 x 595")) ||
                 info.contains(QStringLiteral("841.89 x 595.276")),
             qPrintable(info));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(designJsonInPdf(file.readAll()), std::optional<QByteArray>(designJson));
}

void NetworkSheetTest::routeAndPressure_data() {
    QTest::addColumn<bool>("onRoute");
    QTest::addColumn<SystemInputs>("system");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // 29.43 + 14.31 + 0 + 100 = 143.74: 143.7 kPa.
    QTest::newRow("empty H3")
        << true << SystemInputs{"3", "", "100"}
        << QStringList{"H3：未填，按 0 计",
                       "所需压力 H = 29.43 + 14.31 + 0 + 100 = 143.7 kPa（0.144 MPa）"}
        << QStringList{};
    QTest::newRow("empty H1 and H4")
        << true << SystemInputs{"", "30", " "}
        << QStringList{"H1：未填，按 0 计", "H4：未填，按 0 计",
                       "= 0.00 + 14.31 + 30 + 0 = 44.3 kPa（0.044 MPa）"}
        << QStringList{};
    QTest::newRow("no route") << false << workedSystem
                              << QStringList{"未选最不利管路：不计算 H2 及 H。"}
                              << QStringList{"H2 = Σh", "所需压力 H ="};
    QTest::newRow("H3 not a number")
        << true << SystemInputs{"3", "abc", "100"}
        << QStringList{"H3“abc”不是一个数，不计算 H。", "H2 = Σh = 1.72 + 3.79 + 8.81 = 14.31 kPa"}
        << QStringList{"所需压力 H ="};
}

Q_DECLARE_METATYPE(varnholt::SystemInputs)

void NetworkSheetTest::routeAndPressure() {
    QFETCH(bool, onRoute);
    QFETCH(SystemInputs, system);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    std::vector<Section> sections = workedNetwork();
    for (Section& section : sections)
        section.onRoute = onRoute;
    Harness harness(sections, system);
    for (const QString& text : {harness.text(), harness.copied()}) {
        for (const QString& expected : present)
            QVERIFY2(text.contains(expected), qPrintable(expected));
        for (const QString& unexpected : absent)
            QVERIFY2(!text.contains(unexpected), qPrintable(unexpected));
    }
    // Off the route a section shows no mark in its row.
    QCOMPARE(harness.tableRows()[1].endsWith(QStringLiteral("|是")), onRoute);
}

void NetworkSheetTest::failingSectionShowsItsReasonInItsRow() {
    const QString reason = QStringLiteral("“淋浴器”的数量“abc”不是一个数，无法计算。");
    std::vector<Section> sections = workedNetwork();
    sections[1].rows[showerRow].quantityText = "abc";
    {
        // On the route: H names it and is not given.
        Harness harness(sections);
        QCOMPARE(harness.tableRows()[2], QStringLiteral("2-3|公共浴室|%1|是").arg(reason));
        const QStringList copiedRowCells = copiedRow(harness.copied(), QStringLiteral("2-3"));
        QCOMPARE(copiedRowCells.size(), 12);
        QCOMPARE(copiedRowCells[2], reason);
        QCOMPARE(copiedRowCells.mid(3, 8), QStringList(8, QString()));
        const QString text = harness.text();
        QVERIFY(text.contains(QStringLiteral("最不利管路上的管段“2-3”没有水头损失 h")));
        QVERIFY(text.contains(QStringLiteral("不计算 H2 及 H。")));
        QVERIFY(!text.contains(QStringLiteral("所需压力 H =")));
        // Its own working says why, and the others' stand.
        QVERIFY(text.indexOf(reason, text.indexOf(QStringLiteral("管段 2-3"))) > 0);
        QVERIFY(text.contains(QStringLiteral("选用 DN80")));
    }
    {
        // Off the route: H from the others, 29.43 + (1.72080 + 8.80518) + 30 + 100 = 169.956.
        sections[1].onRoute = false;
        Harness harness(sections);
        QCOMPARE(harness.tableRows()[2], QStringLiteral("2-3|公共浴室|%1|").arg(reason));
        const QString text = harness.text();
        QVERIFY(text.contains(QStringLiteral("H2 = Σh = 1.72 + 8.81 = 10.53 kPa")));
        QVERIFY(
            text.contains(QStringLiteral("= 29.43 + 10.53 + 30 + 100 = 170.0 kPa（0.170 MPa）")));
    }
    {
        // A section on the route without a length: its row shows what it has, H names it.
        sections = workedNetwork();
        sections[2].pipe.lengthText.clear();
        Harness harness(sections);
        QCOMPARE(harness.tableRows()[3],
                 QStringLiteral("3-4|公共浴室|5.496|6.66|PP-R 管 S4|80|69.8|1.74|0.4515|—|—|是"));
        QVERIFY(harness.text().contains(
            QStringLiteral("最不利管路上的管段“3-4”没有水头损失 h：未填写管长 L。")));
    }
}

void NetworkSheetTest::followsTheDesign() {
    Harness harness;
    std::vector<Section> sections = workedNetwork();
    sections.pop_back();
    harness.window.setNetwork(QStringLiteral("另一工程"), sections, workedSystem);
    QCOMPARE(harness.tableRows().size(), 3);
    // 29.43 + 1.72080 + 3.78761 + 130 = 164.938.
    QVERIFY(harness.text().contains(QStringLiteral("= 29.43 + 5.51 + 30 + 100 = 164.9 kPa")));
    QVERIFY(harness.text().contains(QStringLiteral("另一工程")));
    QVERIFY(harness.window.proposedPdfPath().contains(QStringLiteral("水力计算书-另一工程-")));
}

// Many sections: the hydraulic table runs over pages, and every table of every section is started
// anew with its heading row where a page cuts it; no page starts with a table's body row, and the
// pages are numbered through.
void NetworkSheetTest::everyTableRepeatsItsHeadingOverAPage() {
    std::vector<Section> sections;
    for (int index = 1; index <= 40; ++index) {
        Section section =
            bathSection(std::string("S").append(std::to_string(index)), 1, index, index % 7, "5");
        sections.push_back(section);
    }
    Harness harness(sections);
    const QString path = harness.savePdf();
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("no pdftotext (poppler-utils) to read the PDF back");
    const QString pages = runTool(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    const QStringList each = pages.split(u'\f', Qt::SkipEmptyParts);
    QVERIFY2(each.size() > 40, qPrintable(QString::number(each.size())));
    int hydraulicPages = 0;
    for (qsizetype page = 0; page < each.size(); ++page) {
        QStringList lines = each[page].split(u'\n', Qt::SkipEmptyParts);
        // The running head, then the page's first line of text.
        QVERIFY(lines.size() > 2);
        QVERIFY(lines[0].contains(QStringLiteral("水力计算书 – 浴室工程")));
        // Numbered through the whole sheet, every section's pages too.
        const QString number = QStringLiteral("第%1页共%2页").arg(page + 1).arg(each.size());
        QVERIFY2(QString(lines.back()).remove(u' ') == number, qPrintable(lines.back()));
        const QString first = lines[1].trimmed();
        const bool hydraulicRow =
            QRegularExpression(QStringLiteral("^S\\d+ ")).match(first).hasMatch();
        const bool fixtureRow = QRegularExpression(QStringLiteral("^\\d+ +(洗脸盆|淋浴器|大便器)"))
                                    .match(first)
                                    .hasMatch();
        const bool sizeRow =
            QRegularExpression(QStringLiteral("^\\d+ +\\d+ × ")).match(first).hasMatch();
        QVERIFY2(!hydraulicRow && !fixtureRow && !sizeRow,
                 qPrintable(QStringLiteral("page %1 starts with %2").arg(page + 1).arg(first)));
        if (each[page].contains(QStringLiteral("建筑性质")))
            ++hydraulicPages;
    }
    // 60 rows do not fit one landscape page: the heading row stands on each of its pages.
    QVERIFY(hydraulicPages >= 2);
    QVERIFY(pages.contains(QStringLiteral("S40")));
}

// The lines that the window shows, at widths from narrow to wide, never break a unit: at each
// width its text is set again once the window stops a moment, its units kept whole as its lines
// are shown.
void NetworkSheetTest::windowKeepsUnitsWholeAsShown() {
    Harness harness;
    QVERIFY(QTest::qWaitForWindowExposed(&harness.window));
    QTextBrowser* view = harness.view();
    const auto shownLines = [view] {
        QStringList lines;
        QTextDocument& document = *view->document();
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            if (document.documentLayout()->blockBoundingRect(block).top() >
                view->viewport()->height())
                break;
            const QTextLayout* layout = block.layout();
            for (int i = 0; layout && i < layout->lineCount(); ++i)
                lines << block.text().mid(layout->lineAt(i).textStart(),
                                          layout->lineAt(i).textLength());
        }
        return lines;
    };
    for (int width = 600; width <= 1000; width += 25) {
        harness.window.resize(width, 700);
        QTRY_VERIFY2(testsupport::brokenUnit(shownLines()).isEmpty(),
                     qPrintable(QStringLiteral("%1: %2").arg(width).arg(
                         testsupport::brokenUnit(shownLines()))));
    }
}

// 打印 of pages 2 to 4 prints those pages of the whole sheet, across the parts that its sections
// start, each numbered as in the whole.
void NetworkSheetTest::printsTheRangeChosen() {
    Harness harness;
    const QString printed = harness.documents.filePath(QStringLiteral("printed.pdf"));
    const auto print = [&](int from, int to) {
        harness.window.setPrintChooser([&](QWidget*, QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
            if (from) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(from, to);
            }
            return true;
        });
        QTest::mouseClick(testsupport::find<QPushButton>(harness.window, "print"), Qt::LeftButton);
        return runTool(QStringLiteral("pdftotext"),
                       {QStringLiteral("-layout"), printed, QStringLiteral("-")})
            .split(u'\f', Qt::SkipEmptyParts);
    };
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("no pdftotext (poppler-utils) to read the PDF back");
    const QStringList whole = print(0, 0);
    // The worked network's heading part and its three sections take more than four pages.
    QVERIFY2(whole.size() > 4, qPrintable(QString::number(whole.size())));
    const QStringList chosen = print(2, 4);
    QVERIFY2(harness.messages.isEmpty(), qPrintable(harness.messages.join(u'\n')));
    QCOMPARE(chosen, whole.mid(1, 3));
    QVERIFY(QString(chosen.back())
                .remove(u' ')
                .contains(QStringLiteral("第4页共%1页").arg(whole.size())));
}

int main(int argc, char* argv[]) {
    return testsupport::runWidgetTest<NetworkSheetTest>(argc, argv);
}

#include "networksheet_test.moc"
