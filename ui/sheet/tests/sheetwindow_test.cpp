#include "core/sheet.h"
#include "heldfile.h"
#include "scratchmount.h"
#include "ui/shared/tests/widgettest.h"
#include "ui/sheet/sheetface.h"
#include "ui/sheet/sheetwindow.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace varnholt;

namespace {

// Kind 8 (电影院、剧院): the cinema of the worked examples, row 13's pipe and row 20 with its
// coefficient overwritten (the kind's default is 0.3). By hand: 0.5 × 6 × 0.1 = 0.3,
// 0.1 × 8 × 1.2 = 0.96, 1 × 12.5 × 0.05 = 0.625, 0.5 × 1 × 0.4 = 0.2; 2.085 in all.
Sheet cinemaSheet() {
    RowInputs rows;
    for (RowInput& row : rows)
        row.quantityText = "1";
    rows[4] = {1, "0.5", "6"};
    rows[8] = {1, "0.1", "8"};
    rows[13] = {1, "1.0", "12.5"};
    rows[20] = {1, "0.5", "1"};
    RatedFlowTable table{};
    fillRatedFlowTable(table);
    return std::get<Sheet>(makeSheet(8, rows, table));
}

const QStringList cinemaFixtures{"洗手盆", "大便器自闭式冲洗阀", "小便槽多孔冲洗管", "洒水栓"};

struct Harness {
    SheetWindow window{nullptr};
    QStringList messages;
    QStringList proposed;
    QTemporaryDir documents;

    Harness() {
        window.setMessagePresenter([this](QWidget*, const QString& text) { messages << text; });
        window.setDocumentsFolder(documents.path());
        window.setSheet(cinemaSheet(), QStringLiteral("2.085"));
    }
    template <typename Control> Control* find(const char* name) {
        return testsupport::find<Control>(window, QLatin1String(name));
    }
    // Saves through the dialog, which the test answers with `path` (empty: cancelled).
    void saveAs(const QString& path) {
        window.setSaveFileChooser([this, path](QWidget*, const QString& offered) {
            proposed << offered;
            return path;
        });
        QTest::mouseClick(find<QPushButton>("savePdf"), Qt::LeftButton);
    }
    QString text() { return find<QTextEdit>("sheetText")->toPlainText(); }
};

// What a PDF gives back as text, without the blanks and line ends that laying it out adds.
QString pdfText(const QString& path) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QProcess process;
    process.start(tool, {path, QStringLiteral("-")});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput()).remove(QRegularExpression("\\s"));
}

QStringList folderListing(const QString& folder) {
    QStringList listing;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
        listing << file.fileName() + QLatin1Char(':') + QString::number(file.size());
    return listing;
}

} // namespace

class SheetWindowTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheWorking();
    void projectNameIsPlainText();
    void copyPutsTheTableTwice();
    void pdfHoldsTheSheetsText_data();
    void pdfHoldsTheSheetsText();
    void cancelledSaveDoesNothing();
    void savingNeverHalfWrites_data();
    void savingNeverHalfWrites();
    void savingOverAHeldFileKeepsIt();
    void faceKeepsItsText();
    void keysAndNames();
};

void SheetWindowTest::showsTheWorking() {
    Harness h;
    const QString text = h.text();
    for (const QString& part :
         {QStringLiteral("计算书"), QStringLiteral("建筑类别：电影院、剧院"),
          QStringLiteral("qg = Σ q0 · n · b (L/s)"), QStringLiteral("改写，默认 0.3"),
          QStringLiteral("数量为管长 (m)"), QStringLiteral("qg = 2.085 L/s"),
          QStringLiteral("规范校核"), QStringLiteral("设计秒流量取 qg′ = 2.325 L/s"),
          QStringLiteral("Varnholt ")}) {
        QVERIFY2(text.contains(part), qPrintable(part));
    }
    QVERIFY(!text.contains(QStringLiteral("结果栏显示为")));

    // Where the result field rounds, the sheet says what it shows.
    Sheet rounded = cinemaSheet();
    rounded.totalText = "12.2675";
    h.window.setSheet(rounded, QStringLiteral("12.268"));
    QVERIFY(h.text().contains(QStringLiteral("qg = 12.2675 L/s（结果栏显示为 12.268）")));
}

void SheetWindowTest::projectNameIsPlainText() {
    Harness h;
    h.find<QLineEdit>("projectName")->setText(QStringLiteral("<b>甲</b> & 乙"));
    QVERIFY(h.text().contains(QStringLiteral("工程名称：<b>甲</b> & 乙")));
}

void SheetWindowTest::copyPutsTheTableTwice() {
    Harness h;
    h.find<QLineEdit>("projectName")->setText(QStringLiteral("某影院"));
    QTest::mouseClick(h.find<QPushButton>("copy"), Qt::LeftButton);
    const QMimeData* data = QApplication::clipboard()->mimeData();

    QStringList lines = data->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.takeLast(), QString());
    QVERIFY2(lines.takeLast().startsWith(QStringLiteral("Varnholt ")), qPrintable(data->text()));
    const QStringList expected{
        "建筑给水设计秒流量计算书", "工程名称：某影院", "建筑类别：电影院、剧院",
        "计算公式：qg = Σ q0 · n · b (L/s)",
        "序号\t卫生洁具\t额定流量 q0 (L/s)\t数量 n\t系数 b\tq0·n·b (L/s)\t备注",
        "1\t洗手盆\t0.1\t6\t0.5\t0.3\t", "2\t大便器自闭式冲洗阀\t1.2\t8\t0.1\t0.96\t",
        "3\t小便槽多孔冲洗管\t0.05\t12.5\t1\t0.625\t数量为管长 (m)，q0 按每米计",
        "4\t洒水栓\t0.4\t1\t0.5\t0.2\t改写，默认 0.3", "\t合计 qg\t\t\t\t2.085\t",
        // By hand: the others 0.3 + 0.625 + 0.2 = 1.125, and 1.2 for the valves' 0.96.
        "规范校核",
        "注 2：“大便器自闭式冲洗阀”单独计算，其流量 0.96 L/s < 1.2 L/s，按 1.2 L/s 计；"
        "其余卫生洁具 1.125 L/s，相加得 2.325 L/s。",
        "注 1：最大一个卫生洁具为“大便器自闭式冲洗阀”，额定流量 1.2 L/s；2.325 L/s ≥ 1.2 L/s，"
        "此注不改变数值。",
        "计算值 qg = 2.085 L/s；按规范注，设计秒流量取 qg′ = 2.325 L/s。",
        "依据：《建筑给水排水设计标准》GB 50015—2019 第 3.7.8 条注 1、注 2。"};
    QCOMPARE(lines, expected);

    // The same cells in an HTML table, each number alone in its cell.
    QVERIFY(data->hasHtml());
    QList<QStringList> rows;
    const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"));
    const QRegularExpression cell(QStringLiteral("<t[dh][^>]*>(.*?)</t[dh]>"));
    for (const auto& rowMatch : row.globalMatch(data->html())) {
        QStringList cells;
        for (const auto& cellMatch : cell.globalMatch(rowMatch.captured(1)))
            cells << cellMatch.captured(1).replace(QStringLiteral("<br>"), QStringLiteral(" "));
        rows << cells;
    }
    QCOMPARE(rows.size(), 6);
    // Its headings break before the unit.
    QCOMPARE(rows[0].join('\t'), expected[4]);
    QCOMPARE(rows[3].join('\t'), expected[7]);
    QCOMPARE(rows[5].join('\t'), expected[9]);
}

void SheetWindowTest::pdfHoldsTheSheetsText_data() {
    QTest::addColumn<bool>("printed");
    QTest::newRow("保存为 PDF") << false;
    QTest::newRow("打印, to a file") << true;
}

// The text taken from the PDF is the sheet's own characters: no look-alike radicals, no lost
// digits.
void SheetWindowTest::pdfHoldsTheSheetsText() {
    QFETCH(bool, printed);
    Harness h;
    h.find<QLineEdit>("projectName")->setText(QStringLiteral("某影院"));
    const QString path = h.documents.filePath(QStringLiteral("sheet.pdf"));
    if (printed) {
        h.window.setPrintChooser([&path](QWidget*, QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return true;
        });
        QTest::mouseClick(h.find<QPushButton>("print"), Qt::LeftButton);
    } else {
        h.saveAs(path);
        const QString name = QStringLiteral("计算书-电影院、剧院-%1.pdf")
                                 .arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
        QCOMPARE(h.proposed, QStringList{h.documents.filePath(name)});
    }
    QVERIFY2(h.messages.isEmpty(), qPrintable(h.messages.join('\n')));
    // Windows programs under Wine have none: there the setup test reads the saved PDF.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("no pdftotext (poppler-utils) to read the PDF back");
    const QString text = pdfText(path);
    for (const QString& part :
         cinemaFixtures + QStringList{"工程名称：某影院", "电影院、剧院", "qg=2.085L/s",
                                      "改写，默认0.3", "0.625", "12.5", "0.96", "规范校核",
                                      "0.96L/s<1.2L/s", "2.325L/s",
                                      "GB50015—2019第3.7.8条注1、注2"})
        QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" not in ") + text));
}

void SheetWindowTest::cancelledSaveDoesNothing() {
    Harness h;
    h.saveAs(QString());
    QCOMPARE(h.proposed.size(), 1);
    QVERIFY(h.messages.isEmpty());
    QVERIFY(folderListing(h.documents.path()).isEmpty());
}

namespace {

void writeOldSheet(const QString& folder) {
    QFile file(QDir(folder).filePath(QStringLiteral("计算书.pdf")));
    if (!file.open(QIODevice::WriteOnly) || file.write("old") != 3)
        qFatal("cannot write the old file");
}

} // namespace

void SheetWindowTest::savingNeverHalfWrites_data() {
    QTest::addColumn<int>("kilobytes");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cause");
    QTest::newRow("read-only folder") << 1024 << true << "新.pdf"
                                      << "只读";
    QTest::newRow("read-only folder, a file of that name") << 1024 << true << "计算书.pdf"
                                                           << "只读";
    // One write of the whole PDF into 12 KB returns fewer bytes, with no error.
    QTest::newRow("full disk") << 12 << false << "新.pdf"
                               << "磁盘可能已满";
    QTest::newRow("full disk, a file of that name") << 12 << false << "计算书.pdf"
                                                    << "磁盘可能已满";
}

void SheetWindowTest::savingNeverHalfWrites() {
    QFETCH(int, kilobytes);
    QFETCH(bool, readOnly);
    QFETCH(QString, name);
    QFETCH(QString, cause);
    Harness h;
    QTemporaryDir scratch;
    const testsupport::ScratchMount mounted(scratch.path(), kilobytes, readOnly, writeOldSheet);
    if (!mounted.whyNone().isEmpty())
        QSKIP(
            qPrintable(QStringLiteral("skipped, no file system of its own: ") + mounted.whyNone()));
    const QStringList before = folderListing(scratch.path());
    QCOMPARE(before, QStringList{QStringLiteral("计算书.pdf:3")});

    const QString path = QDir(scratch.path()).filePath(name);
    h.saveAs(path);
    QCOMPARE(h.messages.size(), 1);
    QVERIFY2(h.messages[0].contains(QDir::toNativeSeparators(path)), qPrintable(h.messages[0]));
    QVERIFY2(h.messages[0].contains(cause), qPrintable(h.messages[0]));
    QCOMPARE(folderListing(scratch.path()), before);
    QFile old(QDir(scratch.path()).filePath(QStringLiteral("计算书.pdf")));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
}

void SheetWindowTest::savingOverAHeldFileKeepsIt() {
    Harness h;
    writeOldSheet(h.documents.path());
    const QString path = h.documents.filePath(QStringLiteral("计算书.pdf"));
    const testsupport::HeldFile held(path);
    if (!held.whyNone().isEmpty())
        QSKIP(qPrintable(QStringLiteral("skipped: ") + held.whyNone()));
    const QStringList before = folderListing(h.documents.path());
    h.saveAs(path);
    QCOMPARE(h.messages.size(), 1);
    QVERIFY2(h.messages[0].contains(QDir::toNativeSeparators(path)), qPrintable(h.messages[0]));
    QVERIFY2(h.messages[0].contains(QStringLiteral("正被其他程序")), qPrintable(h.messages[0]));
    QCOMPARE(folderListing(h.documents.path()), before);
}

// Noto Serif CJK draws 衣 with the glyph of the Kangxi radical ⾐ (U+2F90): a PDF set in it
// gives the radical back. AR PL UMing gives every character a glyph of its own.
void SheetWindowTest::faceKeepsItsText() {
    const QString noto = QStringLiteral("Noto Serif CJK SC");
    const QString uming = QStringLiteral("AR PL UMing CN");
    for (const QString& face : {noto, uming}) {
        if (!QFontDatabase::hasFamily(face))
            QSKIP(qPrintable(face + QStringLiteral(" is not installed")));
    }
    const QString text = QStringLiteral("卫生洁具 衣 水 生 qg = 0.7425");
    QFont font(noto);
    QVERIFY(!keepsItsText(QRawFont::fromFont(font), text));
    font.setFamily(uming);
    QVERIFY(keepsItsText(QRawFont::fromFont(font), text));
    // The first Song face that keeps the text, not merely the first installed.
    QCOMPARE(sheetFace(text, {noto, uming}).families(), QStringList{uming});
}

void SheetWindowTest::keysAndNames() {
    Harness h;
    h.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&h.window));
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("projectName"));
    QCOMPARE(QAccessible::queryAccessibleInterface(h.find<QTextEdit>("sheetText"))
                 ->text(QAccessible::Name),
             QStringLiteral("计算书"));
    for (const char* name : {"copy", "print", "savePdf", "close"}) {
        auto* button = h.find<QPushButton>(name);
        QVERIFY(!button->autoDefault() && !button->isDefault());
        QVERIFY(!QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name).isEmpty());
    }
    // Enter in the project name neither prints nor saves, nor closes the window.
    QTest::keyClick(h.find<QLineEdit>("projectName"), Qt::Key_Return);
    QVERIFY(h.window.isVisible());
    QVERIFY(h.proposed.isEmpty());
    QTest::keyClick(h.find<QLineEdit>("projectName"), Qt::Key_Escape);
    QVERIFY(!h.window.isVisible());
}

int main(int argc, char* argv[]) {
    return testsupport::runWidgetTest<SheetWindowTest>(argc, argv);
}

#include "sheetwindow_test.moc"
