#include "brokenunit.h"
#include "core/sheet.h"
#include "core/tests/designtables.h"
#include "core/tests/tickedrows.h"
#include "heldfile.h"
#include "scratchmount.h"
#include "ui/shared/appidentity.h"
#include "ui/shared/qtext.h"
#include "ui/shared/resultstate.h"
#include "ui/shared/settings.h"
#include "ui/shared/tests/widgettest.h"
#include "ui/sheet/printers.h"
#include "ui/sheet/sheetface.h"
#include "ui/sheet/sheetwindow.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPaintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <cmath>
#include <initializer_list>
#include <optional>

using namespace varnholt;

Q_DECLARE_METATYPE(varnholt::Sheet)

namespace {

// Every row unticked, with a quantity of 1. Each row's text is made, not assigned from a literal:
// MinGW's GCC 12 warns falsely (-Wrestrict) on that assignment once inlined.
RowInputs unticked() {
    RowInputs rows;
    for (RowInput& row : rows)
        row = {0, std::string(), std::string(1, '1')};
    return rows;
}

// Kind 8 (电影院、剧院): the cinema of the worked examples, row 13's pipe and row 20 with its
// coefficient overwritten (the kind's default is 0.3). By hand: 0.5 × 6 × 0.1 = 0.3,
// 0.1 × 8 × 1.2 = 0.96, 1 × 12.5 × 0.05 = 0.625, 0.5 × 1 × 0.4 = 0.2; 2.085 in all.
Sheet cinemaSheet() {
    RowInputs rows = unticked();
    rows[4] = {1, "0.5", "6"};
    rows[8] = {1, "0.1", "8"};
    rows[13] = {1, "1.0", "12.5"};
    rows[20] = {1, "0.5", "1"};
    return std::get<Sheet>(makeSheet(8, rows, fixtures::filledTable()));
}

// Every row that kind `kind` enables, ticked, its coefficient overwritten with 15 characters, so
// that every line has a remark and the longest numbers.
Sheet everyRowSheet(int kind) {
    RowInputs rows = unticked();
    for (int row = 0; row < fixtureCount; ++row) {
        if (!design::coefficientText(row, kind).empty())
            rows[row] = {1, "0.3333333333333", "12345.678901234"};
    }
    return std::get<Sheet>(makeSheet(kind, rows, fixtures::filledTable()));
}

Sheet sheetOf(int kind, std::initializer_list<fixtures::Tick> ticks) {
    return std::get<Sheet>(makeSheet(kind, fixtures::tickedRows(ticks), fixtures::filledTable()));
}

// 公共食堂's first rows (all 20 of them unless fewer are asked for), every coefficient overwritten
// (every other one above 1, a percentage typed for a fraction) and every quantity a fraction:
// every remark as long as it gets.
Sheet canteenSheet(int count = 20) {
    RowInputs rows = unticked();
    int ticked = 0;
    for (int row = 0; row < fixtureCount && ticked < count; ++row) {
        if (!design::coefficientText(row, 4).empty())
            rows[row] = {1, ticked++ % 2 ? "65" : "0.45", "2.5"};
    }
    return std::get<Sheet>(makeSheet(4, rows, fixtures::filledTable()));
}

const QStringList cinemaFixtures{"洗手盆", "大便器自闭式冲洗阀", "小便槽多孔冲洗管", "洒水栓"};

struct Harness {
    ResultState result;
    SheetWindow window{result, nullptr};
    QStringList messages;
    QStringList proposed;
    QTemporaryDir documents;

    Harness() {
        window.setMessagePresenter([this](QWidget*, const QString& text) { messages << text; });
        window.setDocumentsFolder(documents.path());
        result.setResult(cinemaSheet(), QStringLiteral("2.085"));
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

// pdftotext's lines, and its words with their boxes in points.
QStringList pdfLines(const QString& path) {
    QProcess process;
    process.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                  {path, QStringLiteral("-")});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
}

struct PdfWord {
    QString text;
    QRectF box;
};
struct PdfPage {
    QSizeF size;
    QList<PdfWord> words;
};
QList<PdfPage> pdfWords(const QString& path) {
    QProcess process;
    process.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                  {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    process.waitForFinished();
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    QList<PdfPage> pages;
    const QRegularExpression tag(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|<word xMin=\"([\\d.]+)\" "
                       "yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (const auto& match : tag.globalMatch(html)) {
        if (!match.captured(1).isEmpty()) {
            pages.push_back({{match.captured(1).toDouble(), match.captured(2).toDouble()}, {}});
        } else if (!pages.isEmpty()) {
            pages.back().words.push_back(
                {match.captured(7),
                 QRectF(QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()),
                        QPointF(match.captured(5).toDouble(), match.captured(6).toDouble()))});
        }
    }
    return pages;
}

constexpr double pointsPerMillimetre = 72 / 25.4;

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
    void projectNameIsOneLineAsTyped();
    void copyPutsTheTableTwice();
    void copiedProductsAddUpToTheResult();
    void pdfHoldsTheSheetsText_data();
    void pdfHoldsTheSheetsText();
    void pageSetsEveryNameOnOneLineInsideTheMargins();
    void designValueStandsUnderTheQgLine_data();
    void designValueStandsUnderTheQgLine();
    void pagesReadAsADocument();
    void remarksHaveTheRoomLeft();
    void windowKeepsUnitsWhole();
    void printUsesTheDialogsPaper();
    void printHonoursCopiesAndRange_data();
    void printHonoursCopiesAndRange();
    void printThatCannotStartSaysSo_data();
    void printThatCannotStartSaysSo();
    void printWithoutAPrinter();
    void saveProposesTheLastFolderAndTheProject();
    void portableCopyWithAReadOnlySettingsFileKeepsNone();
    void outOfDateSheetGoesNowhere();
    void cancelledSaveDoesNothing();
    void savingNeverHalfWrites_data();
    void savingNeverHalfWrites();
    void savingOverAHeldFileKeepsIt();
    void faceKeepsItsText();
    void keysAndNames();
    void valveInABathhouseIsSized();
    void workedExamplesReadAsTheDataSheet_data();
    void workedExamplesReadAsTheDataSheet();
    void pipeInputsAreFactsOnThePage();
};

void SheetWindowTest::showsTheWorking() {
    Harness h;
    const QString text = h.text();
    for (const QString& part :
         {QStringLiteral("计算书"), QStringLiteral("建筑类别：电影院、剧院"),
          QStringLiteral("qg = Σ q0 · n · b (L/s)"), QStringLiteral("改写，默认 0.3"),
          QStringLiteral("数量为管长 (m)"), QStringLiteral("qg = 2.085 L/s"),
          QStringLiteral("规范校核"), QStringLiteral("设计秒流量取 qg′ = 2.325 L/s"),
          QStringLiteral("设计秒流量（按规范注）qg′ = 2.325 L/s（见规范校核）"),
          QStringLiteral("Varnholt ")}) {
        QVERIFY2(text.contains(part), qPrintable(part));
    }
    QVERIFY(!text.contains(QStringLiteral("结果栏显示为")));

    // Where the result field rounds, the sheet says what it shows.
    Sheet rounded = cinemaSheet();
    rounded.totalText = "12.2675";
    h.result.setResult(rounded, QStringLiteral("12.268"));
    QVERIFY(h.text().contains(QStringLiteral("qg = 12.2675 L/s（结果栏显示为 12.268）")));
}

void SheetWindowTest::projectNameIsPlainText() {
    Harness h;
    h.find<QLineEdit>("projectName")->setText(QStringLiteral("<b>甲</b> & 乙"));
    QVERIFY(h.text().contains(QStringLiteral("工程名称：<b>甲</b> & 乙")));
}

// Pasted or committed by an input method, line breaks and control characters become blanks before
// the design holds the name; the cursor stays after what was put in.
void SheetWindowTest::projectNameIsOneLineAsTyped() {
    Harness h;
    auto* field = h.find<QLineEdit>("projectName");
    field->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("某影院\r\n2 号楼\t"));
    QTest::keySequence(field, QKeySequence::Paste);
    QCOMPARE(field->text(), QStringLiteral("某影院 2 号楼 "));
    QCOMPARE(h.result.projectName(), QStringLiteral("某影院 2 号楼 "));
    QInputMethodEvent event;
    event.setCommitString(QString::fromUtf16(u"甲\u2028乙"));
    QApplication::sendEvent(field, &event);
    QCOMPARE(h.result.projectName(), QStringLiteral("某影院 2 号楼 甲 乙"));
    QCOMPARE(field->cursorPosition(), field->text().size());
    QVERIFY(h.text().contains(QStringLiteral("工程名称：某影院 2 号楼 甲 乙")));
}

// Every line of the page, as text and as HTML; a number cell holds the number alone, and the
// heading row stays one row in a spreadsheet.
void SheetWindowTest::copyPutsTheTableTwice() {
    Harness h;
    h.find<QLineEdit>("projectName")->setText(QStringLiteral("某影院"));
    QTest::mouseClick(h.find<QPushButton>("copy"), Qt::LeftButton);
    const QMimeData* data = QApplication::clipboard()->mimeData();

    QStringList lines = data->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.takeLast(), QString());
    QVERIFY2(lines.takeLast().startsWith(QStringLiteral("Varnholt ")), qPrintable(data->text()));
    const QStringList expected{
        "建筑给水设计秒流量计算书", "工程名称：某影院", "建筑类别：电影院、剧院", "计算依据：",
        "计算公式及规范校核：《建筑给水排水设计标准》GB 50015—2019 第 3.7.8 条及其注 1、注 2；",
        "卫生洁具额定流量及同时给水百分数：Varnholt " + fromUtf8(identity::version) +
            " 内置数据（见表中各行），设计人应按现行标准核对。",
        "计算公式：qg = Σ q0 · n · b (L/s)",
        "式中：qg 为设计秒流量 (L/s)；q0 为卫生洁具的额定流量 (L/s)；n 为卫生洁具的数量；"
        "b 为同时给水百分数（系数）。",
        "序号\t卫生洁具\t额定流量 q0 (L/s)\t数量 n\t系数 b\tq0·n·b (L/s)\t备注",
        "1\t洗手盆\t0.1\t6\t0.5\t0.3\t", "2\t大便器自闭式冲洗阀\t1.2\t8\t0.1\t0.96\t",
        "3\t小便槽多孔冲洗管\t0.05\t12.5\t1\t0.625\t数量为管长 (m)，q0 按每米计",
        "4\t洒水栓\t0.4\t1\t0.5\t0.2\t改写，默认 0.3", "\t合计 qg\t\t\t\t2.085\t", "qg = 2.085 L/s",
        // By hand: the others 0.3 + 0.625 + 0.2 = 1.125, and 1.2 for the valves' 0.96.
        "设计秒流量（按规范注）qg′ = 2.325 L/s（见规范校核）", "规范校核",
        "以下按注 1、注 2 的顺序列出；计算时先按注 2 相加，再按注 1 与最大一个卫生洁具比较。",
        "注 1：最大一个卫生洁具为“大便器自闭式冲洗阀”，额定流量 1.2 L/s；按注 2 相加得 2.325 L/s "
        "≥ 1.2 L/s，此注不改变数值。",
        "注 2：“大便器自闭式冲洗阀”单独计算，其流量 0.96 L/s < 1.2 L/s，按 1.2 L/s 计；"
        "其余卫生洁具 1.125 L/s，相加得 2.325 L/s。",
        "计算值 qg = 2.085 L/s；按规范注，设计秒流量取 qg′ = 2.325 L/s。",
        "依据：《建筑给水排水设计标准》GB 50015—2019 第 3.7.8 条注 1、注 2。", "管径计算",
        "设计秒流量 q = qg′ = 2.325 L/s（按规范注）", "管材：PP-R 管 S4（GB/T 18742.2），Ch = 140",
        // One row a size tried, up to DN50, the first whose v is within its limit; v worked by
        // hand as 4q / (π dj²) with q = 0.002325 m³/s (DN50: 0.0093 / 0.00748151 = 1.24306).
        "DN\tdn (mm)\te (mm)\tdj (mm)\tv (m/s)\t流速上限 (m/s)\t是否满足",
        "15\t20\t2.3\t15.4\t12.4822142920781\t1\t不满足",
        "20\t25\t2.8\t19.4\t7.86555941521218\t1\t不满足",
        "25\t32\t3.6\t24.8\t4.81315352092425\t1.2\t不满足",
        "32\t40\t4.5\t31\t3.08041825339152\t1.2\t不满足",
        "40\t50\t5.6\t38.8\t1.96638985380304\t1.2\t不满足",
        "50\t63\t7.1\t48.8\t1.24306383596028\t1.5\t满足，选用",
        "选用 DN50，dj = 48.8 mm = 0.0488 m；q = 2.325 L/s = 0.002325 m³/s",
        "v = 4q / (π dj²) = 4 × 0.002325 / (π × 0.0488²) = 1.24 m/s",
        "i = 105 × 140^−1.85 × 0.0488^−4.87 × 0.002325^1.85 = 0.3682 kPa/m",
        "未填写管长 L：管段水头损失 h = hy + hj 需要管长，此处只给出管径及流速。",
        "以上各值均由未经修约的数值算得，只修约显示值，故显示的和可能与各显示项之和在末位相差。",
        "依据：《建筑给水排水设计规范》GB 50015—2003（2009 年版）第 3.6.10 条（沿程水头损失、Ch）、"
        "第 3.6.11 条（局部水头损失）；流速限值及管材计算内径为 Varnholt 内置数据（见上表），"
        "设计人应按现行标准及产品标准核对。",
        "计算\t校对\t审核\t日期"};
    QCOMPARE(lines, expected);

    // The same lines in the HTML, the table's cells each in a cell of its own, with no line break
    // inside a heading: a spreadsheet would make two rows of it.
    QVERIFY(data->hasHtml());
    const QString html = data->html();
    const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString htmlText = html;
    htmlText.replace(QRegularExpression(QStringLiteral("</t[dh]>")), QStringLiteral("\t"))
        .replace(QRegularExpression(QStringLiteral("</(p|tr|h2)>")), QStringLiteral("\n"))
        .remove(tag)
        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    for (const QString& line : expected) {
        if (!line.contains(u'\t'))
            QVERIFY2(htmlText.contains(line), qPrintable(line));
    }
    QList<QStringList> rows;
    const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"));
    const QRegularExpression cell(QStringLiteral("<t[dh][^>]*>(.*?)</t[dh]>"));
    for (const auto& rowMatch : row.globalMatch(html)) {
        QStringList cells;
        for (const auto& cellMatch : cell.globalMatch(rowMatch.captured(1))) {
            QVERIFY2(!cellMatch.captured(1).contains(QStringLiteral("<br")),
                     qPrintable(cellMatch.captured(1)));
            cells << cellMatch.captured(1).remove(tag);
        }
        rows << cells;
    }
    // The fixtures' table, the sizes tried, and the signatures.
    QCOMPARE(rows.size(), 14);
    QCOMPARE(rows[0].join('\t'), expected[8]);
    QCOMPARE(rows[3].join('\t'), expected[11]);
    QCOMPARE(rows[5].join('\t'), expected[13]);
    QCOMPARE(rows[6].join('\t'), expected[25]);
    QCOMPARE(rows[12].join('\t'), expected[31]);
    // The value to design with in bold, in the copy as on the page.
    QVERIFY2(
        html.contains(QStringLiteral("<b>设计秒流量（按规范注）qg′ = 2.325 L/s（见规范校核）</b>")),
        qPrintable(html));
}

// What a spreadsheet's SUM of the copied q0·n·b column gives: the result, within one unit of its
// 15th significant digit. Every row of 公共食堂, each product of 15 significant digits.
void SheetWindowTest::copiedProductsAddUpToTheResult() {
    Harness h;
    h.result.setResult(everyRowSheet(4), QString());
    QTest::mouseClick(h.find<QPushButton>("copy"), Qt::LeftButton);
    const QStringList lines = QApplication::clipboard()->text().split(u'\n');
    double sum = 0;
    QString total;
    int products = 0;
    for (const QString& line : lines) {
        const QStringList cells = line.split(u'\t');
        if (cells.size() != 7)
            continue;
        bool number = false;
        const double product = cells[5].toDouble(&number);
        if (cells[0].toInt() > 0 && number) {
            sum += product;
            ++products;
        } else if (cells[1] == QStringLiteral("合计 qg")) {
            total = cells[5];
        }
    }
    // By hand: 20 rows of 公共食堂, each a rated flow × 12345.678901234 × 0.3333333333333.
    QCOMPARE(products, 20);
    const double result = total.toDouble();
    const double unit = std::pow(10.0, std::floor(std::log10(result)) - 14);
    QVERIFY2(std::abs(sum - result) <= unit,
             qPrintable(QStringLiteral("%1 against %2").arg(sum, 0, 'g', 17).arg(total)));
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
        const QString name = QStringLiteral("计算书-某影院-电影院、剧院-%1.pdf")
                                 .arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
        QCOMPARE(h.proposed, QStringList{h.documents.filePath(name)});
    }
    QVERIFY2(h.messages.isEmpty(), qPrintable(h.messages.join('\n')));
    // Windows programs under Wine have none: there the setup test reads the saved PDF.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("no pdftotext (poppler-utils) to read the PDF back");
    const QString text = pdfText(path);
    // Its digits and Latin letters in the serif face, embedded beside the Song face.
    QProcess fonts;
    fonts.start(QStandardPaths::findExecutable(QStringLiteral("pdffonts")), {path});
    fonts.waitForFinished();
    const QString fontList = QString::fromUtf8(fonts.readAllStandardOutput());
    QVERIFY2(fontList.contains(QStringLiteral("LiberationSerif")) &&
                 fontList.contains(QStringLiteral("UMing")),
             qPrintable(fontList));
    // Titled as its print job is named, and made by this version.
    QProcess info;
    info.start(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), {path});
    info.waitForFinished();
    const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(infoText.contains(
                 QRegularExpression(QStringLiteral("Title: *计算书 – 某影院 – 电影院、剧院\n"))),
             qPrintable(infoText));
    QVERIFY2(infoText.contains(QRegularExpression(QStringLiteral("Creator: *Varnholt \\d"))),
             qPrintable(infoText));
    for (const QString& part :
         cinemaFixtures +
             QStringList{"工程名称：某影院", "电影院、剧院", "qg=2.085L/s", "改写，默认0.3",
                         "0.625", "12.5", "0.96", "规范校核", "0.96L/s<1.2L/s", "2.325L/s",
                         "GB50015—2019第3.7.8条注1、注2",
                         "计算公式及规范校核：《建筑给水排水设计标准》GB50015—2019第3.7.8条"
                         "及其注1、注2；",
                         "卫生洁具额定流量及同时给水百分数：Varnholt" +
                             fromUtf8(identity::version) +
                             "内置数据（见表中各行），设计人应按现行标准核对。",
                         "qg=2.085L/s设计秒流量（按规范注）qg′=2.325L/s（见规范校核）"})
        QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" not in ") + text));
}

namespace {

bool havePdfToText() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

QString removeBlanks(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

} // namespace

// Every kind with every row ticked, each with a remark and numbers of 15 characters: each name
// on one line of 卫生洁具, every word 20 mm or more from the paper's edges, the heading row on
// every page of the table and each page's number.
void SheetWindowTest::pageSetsEveryNameOnOneLineInsideTheMargins() {
    if (!havePdfToText())
        QSKIP("no pdftotext (poppler-utils) to read the PDF back");
    for (int kind = 1; kind <= 9; ++kind) {
        Harness h;
        h.result.setResult(everyRowSheet(kind), QString());
        const QString path = h.documents.filePath(QStringLiteral("sheet.pdf"));
        h.saveAs(path);
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.messages.join('\n')));
        const QStringList lines = pdfLines(path);
        QStringList names;
        for (const design::CatalogueRow& row : design::catalogue) {
            if (!design::coefficientText(row.row, kind).empty())
                names << fromUtf8(row.name);
        }
        // And the numbers of 15 characters, each whole on a line of its cell.
        for (const QString& name : names + QStringList{"12345.678901234", "0.3333333333333"}) {
            QVERIFY2(
                std::any_of(
                    lines.begin(), lines.end(),
                    [&name](const QString& line) { return removeBlanks(line).contains(name); }),
                qPrintable(QStringLiteral("kind %1: %2 broken over lines").arg(kind).arg(name)));
        }
        const QList<PdfPage> pages = pdfWords(path);
        QVERIFY(!pages.isEmpty());
        for (qsizetype p = 0; p < pages.size(); ++p) {
            const PdfPage& page = pages[p];
            QString text;
            bool holdsARow = false;
            for (const PdfWord& word : page.words) {
                text += word.text;
                holdsARow = holdsARow || names.contains(word.text);
                const QRectF inside =
                    QRectF(QPointF(0, 0), page.size)
                        .adjusted(20 * pointsPerMillimetre - 0.5, 20 * pointsPerMillimetre - 0.5,
                                  -20 * pointsPerMillimetre + 0.5, -20 * pointsPerMillimetre + 0.5);
                QVERIFY2(inside.contains(word.box),
                         qPrintable(QStringLiteral("kind %1: %2 at %3 to %4 pt")
                                        .arg(kind)
                                        .arg(word.text)
                                        .arg(word.box.left())
                                        .arg(word.box.right())));
            }
            QVERIFY2(!holdsARow || text.contains(QStringLiteral("卫生洁具")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("第%1页共%2页").arg(p + 1).arg(pages.size())),
                     qPrintable(text));
        }
    }
}

void SheetWindowTest::designValueStandsUnderTheQgLine_data() {
    QTest::addColumn<Sheet>("sheet");
    QTest::addColumn<QString>("qgLine");
    QTest::addColumn<QString>("underIt"); // empty: the section 规范校核 follows the qg line
    const QString none =
        QStringLiteral("不能确定设计秒流量：没有数量大于 0 的卫生洁具；请检查数量和系数");
    // 1.2 × 1 × 0.03 = 0.036; the valve counts as 1.2.
    QTest::newRow("one valve in a bathhouse")
        << sheetOf(2, {{8, "0.03", "1"}}) << "qg = 0.036 L/s"
        << "设计秒流量（按规范注）qg′ = 1.2 L/s（见规范校核）";
    // 1.2 × 1 × 0 = 0, and still the valve's 1.2 to design with.
    QTest::newRow("a valve with a coefficient of 0")
        << sheetOf(2, {{8, "0", "1"}}) << "qg = 0 L/s"
        << "设计秒流量（按规范注）qg′ = 1.2 L/s（见规范校核）";
    // 0.44 × -3 × 0.65 = -0.858: no fixture to design for.
    QTest::newRow("a sum below 0") << sheetOf(4, {{22, "0.65", "-3"}}) << "qg = -0.858 L/s" << none;
    QTest::newRow("nothing ticked") << sheetOf(2, {}) << "qg = 0 L/s" << none;
    // 0.1 × 60 × 0.5 = 3 ≥ 0.1: qg is the value.
    QTest::newRow("notes that change nothing")
        << sheetOf(8, {{4, "0.5", "60"}}) << "qg = 3 L/s" << QString();
}

// The value to design with stands right under the qg line, on the page, in the window and in the
// copy; where there is none, the line says so, and no line gives one.
void SheetWindowTest::designValueStandsUnderTheQgLine() {
    QFETCH(Sheet, sheet);
    QFETCH(QString, qgLine);
    QFETCH(QString, underIt);
    Harness h;
    h.result.setResult(sheet, QString());
    QVERIFY(h.find<QPushButton>("copy")->isEnabled());
    QVERIFY(h.find<QPushButton>("savePdf")->isEnabled());
    QVERIFY(h.find<QPushButton>("print")->isEnabled());
    QTest::mouseClick(h.find<QPushButton>("copy"), Qt::LeftButton);
    const QStringList lines = QApplication::clipboard()->text().split(u'\n');
    const qsizetype at = lines.indexOf(qgLine);
    QVERIFY2(at > 0, qPrintable(lines.join(u'\n')));
    QCOMPARE(lines[at + 1], underIt.isEmpty() ? QStringLiteral("规范校核") : underIt);
    const QString window = removeBlanks(h.text());
    QVERIFY2(window.contains(removeBlanks(qgLine + underIt)), qPrintable(h.text()));
    if (underIt.startsWith(QStringLiteral("不能确定"))) {
        for (const QString& line : lines) {
            QVERIFY2(!line.contains(QStringLiteral("设计秒流量取")) &&
                         !line.contains(QStringLiteral("qg′ =")),
                     qPrintable(line));
        }
    }
    if (!havePdfToText())
        return;
    const QString path = h.documents.filePath(QStringLiteral("sheet.pdf"));
    h.saveAs(path);
    QVERIFY2(pdfText(path).contains(removeBlanks(qgLine + underIt)), qPrintable(pdfText(path)));
}

// Every kind with every row ticked, and the seeded designs: no unit broken over two lines, the
// running head (with the project name where typed) and the page's number on every page, and the
// signatures never on a page without a line of 规范校核.
void SheetWindowTest::pagesReadAsADocument() {
    if (!havePdfToText())
        QSKIP("no pdftotext (poppler-utils) to read the PDF back");
    QList<std::pair<QString, Sheet>> designs;
    for (int kind = 1; kind <= 9; ++kind)
        designs.push_back({QStringLiteral("kind %1").arg(kind), everyRowSheet(kind)});
    designs.push_back({QStringLiteral("cinema"), cinemaSheet()});
    designs.push_back({QStringLiteral("canteen"), canteenSheet()});
    designs.push_back({QStringLiteral("one valve"), sheetOf(2, {{8, "0.03", "1"}})});
    designs.push_back({QStringLiteral("-0.858"), sheetOf(4, {{22, "0.65", "-3"}})});
    // Tables of these lengths end the text near a page's foot, where the signatures would go on
    // to the next page alone, or the version line.
    for (int rows = 5; rows <= 12; ++rows)
        designs.push_back({QStringLiteral("canteen of %1 rows").arg(rows), canteenSheet(rows)});
    for (const auto& [name, sheet] : designs) {
        // A name of a page's length takes the text down to the page's foot.
        for (const QString& project :
             {QString(), QStringLiteral("某市某区第一中学学生食堂及浴室改造工程"),
              QStringLiteral("某工程").repeated(400)}) {
            Harness h;
            h.result.setResult(sheet, QString());
            h.find<QLineEdit>("projectName")->setText(project);
            const QString path = h.documents.filePath(QStringLiteral("sheet.pdf"));
            h.saveAs(path);
            QVERIFY2(h.messages.isEmpty(), qPrintable(h.messages.join('\n')));
            const QStringList lines = pdfLines(path);
            const QString broken = testsupport::brokenUnit(lines);
            // Each paragraph's first line once: none drawn out of sight on a second page.
            static const QRegularExpression paragraphStart(
                QStringLiteral("^(注 [12]：|计算值 |依据：|以下按|计算公式|式中：|计算依据)"));
            QStringList seen;
            for (const QString& line : lines) {
                if (!line.contains(paragraphStart))
                    continue;
                QVERIFY2(!seen.contains(line),
                         qPrintable(name + QStringLiteral(" twice: ") + line));
                seen << line;
            }
            QVERIFY2(broken.isEmpty(), qPrintable(name + QStringLiteral(": ") + broken));
            const QList<PdfPage> pages = pdfWords(path);
            const QString kind = fromUtf8(sheet.kindCaption);
            const QString head = project.isEmpty()
                                     ? QStringLiteral("计算书–%1").arg(kind)
                                     : QStringLiteral("计算书–%1–%2").arg(project, kind);
            for (qsizetype p = 0; p < pages.size(); ++p) {
                QString text;
                for (const PdfWord& word : pages[p].words)
                    text += word.text;
                const QString where =
                    QStringLiteral("%1, page %2: %3").arg(name).arg(p + 1).arg(text);
                // The head's line, its middle left out where the name is too long for it.
                const double headBottom = pages[p].words.front().box.bottom();
                QString headLine;
                for (const PdfWord& word : pages[p].words) {
                    if (word.box.top() < headBottom)
                        headLine += word.text;
                }
                QVERIFY2(headLine == head || (headLine.contains(u'…') &&
                                              head.startsWith(headLine.section(u'…', 0, 0)) &&
                                              head.endsWith(headLine.section(u'…', 1))),
                         qPrintable(headLine + QStringLiteral(" | ") + where));
                QVERIFY2(text.contains(QStringLiteral("第%1页共%2页").arg(p + 1).arg(pages.size())),
                         qPrintable(where));
                const auto holds = [&](const QString& word) {
                    return std::any_of(pages[p].words.begin(), pages[p].words.end(),
                                       [&word](const PdfWord& w) { return w.text == word; });
                };
                // 5 mm at least between the text and the foot's line (measured from the words'
                // boxes, which end a little above their lines).
                double footTop = 0;
                for (const PdfWord& word : pages[p].words) {
                    if (word.text == QStringLiteral("第"))
                        footTop = std::max(footTop, word.box.top());
                }
                double textBottom = 0;
                for (const PdfWord& word : pages[p].words) {
                    if (word.box.bottom() < footTop - 1)
                        textBottom = std::max(textBottom, word.box.bottom());
                }
                QVERIFY2(footTop - textBottom >= 5 * pointsPerMillimetre,
                         qPrintable(QStringLiteral("%1 mm above the foot: %2")
                                        .arg((footTop - textBottom) / pointsPerMillimetre)
                                        .arg(where)));
                // A page with rows of the sizes tried has their heading row too.
                QString rows = text;
                rows.remove(QStringLiteral("是否满足"));
                QVERIFY2(!rows.contains(QStringLiteral("满足")) ||
                             text.contains(QStringLiteral("是否满足")),
                         qPrintable(where));
                const bool closing =
                    holds(QStringLiteral("校对")) ||
                    text.contains(QRegularExpression(QStringLiteral("Varnholt[\\d.]+，\\d{4}-")));
                // Some text before them: a basis line, or the line that says why nothing was sized.
                QVERIFY2(!closing || text.contains(QStringLiteral("依据：《")) ||
                             text.contains(QStringLiteral("或指定管径。")),
                         qPrintable(where));
            }
        }
    }
}

// The window's lines, as laid out at two widths, never break a unit.
void SheetWindowTest::windowKeepsUnitsWhole() {
    Harness h;
    h.result.setResult(everyRowSheet(1), QString());
    h.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.window));
    auto* view = h.find<QTextEdit>("sheetText");
    for (const int width : {520, 760}) {
        h.window.resize(width, 600);
        QTRY_COMPARE(view->document()->textWidth(), qreal(view->viewport()->width()));
        QStringList lines;
        for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
            view->document()->documentLayout()->blockBoundingRect(block);
            const QTextLayout* layout = block.layout();
            for (int i = 0; layout && i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                lines << block.text().mid(line.textStart(), line.textLength());
            }
        }
        const QString broken = testsupport::brokenUnit(lines);
        QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(width).arg(broken)));
    }
}

// The canteen's 20 rows, each with its longest remark: 备注 takes what the number columns leave,
// at least 35 mm, and no remark runs past 3 lines.
void SheetWindowTest::remarksHaveTheRoomLeft() {
    if (!havePdfToText())
        QSKIP("no pdftotext (poppler-utils) to read the PDF back");
    Harness h;
    h.result.setResult(canteenSheet(), QString());
    const QString path = h.documents.filePath(QStringLiteral("sheet.pdf"));
    h.saveAs(path);
    for (const PdfPage& page : pdfWords(path)) {
        // A row's number in 序号, at the middle of its row, as every cell's text is.
        const double right = page.size.width() - 20 * pointsPerMillimetre;
        double remarksLeft = right;
        QList<double> rowMiddles;
        QList<double> remarkLines;
        for (const PdfWord& word : page.words) {
            bool number = false;
            word.text.toInt(&number);
            if (number && word.box.left() < 30 * pointsPerMillimetre)
                rowMiddles << word.box.center().y();
            if (word.text.startsWith(QStringLiteral("改写"))) {
                remarksLeft = std::min(remarksLeft, word.box.left());
            }
        }
        if (rowMiddles.isEmpty())
            continue;
        QVERIFY2(
            right - remarksLeft >= 35 * pointsPerMillimetre - 2,
            qPrintable(
                QStringLiteral("备注 %1 mm").arg((right - remarksLeft) / pointsPerMillimetre)));
        // Each line of a remark, by the row whose middle is nearest.
        QList<int> linesOfRow(rowMiddles.size(), 0);
        for (const PdfWord& word : page.words) {
            // The words of a line in either face, whose boxes differ in height.
            const double middle = word.box.center().y();
            if (word.box.left() < remarksLeft - 1 || middle < rowMiddles.front() - 25 ||
                middle > rowMiddles.back() + 25 ||
                std::any_of(remarkLines.begin(), remarkLines.end(),
                            [middle](double line) { return std::abs(line - middle) < 3; }))
                continue;
            remarkLines << middle;
            qsizetype nearest = 0;
            for (qsizetype r = 1; r < rowMiddles.size(); ++r) {
                if (std::abs(rowMiddles[r] - word.box.center().y()) <
                    std::abs(rowMiddles[nearest] - word.box.center().y()))
                    nearest = r;
            }
            ++linesOfRow[nearest];
        }
        for (const int lines : linesOfRow)
            QVERIFY2(lines <= 3, qPrintable(QStringLiteral("a remark of %1 lines").arg(lines)));
    }
}

// Letter landscape, as a dialog would choose it: the PDF printed to is Letter landscape, 279.4 ×
// 215.9 mm, and its text starts 20 mm in from its left edge.
void SheetWindowTest::printUsesTheDialogsPaper() {
    Harness h;
    const QString path = h.documents.filePath(QStringLiteral("letter.pdf"));
    h.window.setPrintChooser([&path](QWidget*, QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    });
    QTest::mouseClick(h.find<QPushButton>("print"), Qt::LeftButton);
    QVERIFY2(h.messages.isEmpty(), qPrintable(h.messages.join('\n')));
    if (!havePdfToText())
        QSKIP("no pdftotext (poppler-utils) to read the PDF back");
    const QList<PdfPage> pages = pdfWords(path);
    QVERIFY(!pages.isEmpty());
    for (const PdfPage& page : pages) {
        QCOMPARE(qRound(page.size.width()), 792);
        QCOMPARE(qRound(page.size.height()), 612);
    }
    double left = pages[0].size.width();
    for (const PdfWord& word : pages[0].words)
        left = std::min(left, word.box.left());
    // The heading lines start at the margin; pdftotext's boxes sit a little inside the glyphs.
    QVERIFY2(std::abs(left - 20 * pointsPerMillimetre) < 1.5, qPrintable(QString::number(left)));
}

void SheetWindowTest::printHonoursCopiesAndRange_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("from");
    QTest::addColumn<QStringList>("pageNumbers");
    // 电影院、剧院 with every row fills two pages at 15 characters a number, 公共食堂 more.
    QTest::newRow("two copies of the first page")
        << 0 << 2 << 1 << QStringList{"第1页共2页", "第1页共2页"};
    QTest::newRow("the second page alone") << 8 << 1 << 2 << QStringList{"第2页共2页"};
}

void SheetWindowTest::printHonoursCopiesAndRange() {
    QFETCH(int, kind);
    QFETCH(int, copies);
    QFETCH(int, from);
    QFETCH(QStringList, pageNumbers);
    Harness h;
    if (kind)
        h.result.setResult(everyRowSheet(kind), QString());
    const QString path = h.documents.filePath(QStringLiteral("copies.pdf"));
    h.window.setPrintChooser([&](QWidget*, QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setCopyCount(copies);
        if (from) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(from, from);
        }
        return true;
    });
    QTest::mouseClick(h.find<QPushButton>("print"), Qt::LeftButton);
    QVERIFY2(h.messages.isEmpty(), qPrintable(h.messages.join('\n')));
    if (!havePdfToText())
        QSKIP("no pdftotext (poppler-utils) to read the PDF back");
    QStringList numbers;
    const QRegularExpression number(QStringLiteral("第\\d+页共\\d+页"));
    for (const PdfPage& page : pdfWords(path)) {
        QString text;
        for (const PdfWord& word : page.words)
            text += word.text;
        numbers << number.match(text).captured();
    }
    QCOMPARE(numbers, pageNumbers);
}

namespace {

// A printer whose painting cannot begin, as a spooler that refuses the job.
class RefusingEngine : public QPaintEngine {
public:
    bool begin(QPaintDevice*) override { return false; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    Type type() const override { return User; }
};

class RefusingPrinter : public QPrinter {
public:
    QPaintEngine* paintEngine() const override { return &m_engine; }

private:
    mutable RefusingEngine m_engine;
};

} // namespace

void SheetWindowTest::printThatCannotStartSaysSo_data() {
    QTest::addColumn<bool>("toFile");
    QTest::addColumn<QString>("named");
    QTest::newRow("a printer that refuses to begin") << false << "在打印机";
    QTest::newRow("to a file in a read-only folder") << true << "sheet.pdf";
}

void SheetWindowTest::printThatCannotStartSaysSo() {
    QFETCH(bool, toFile);
    QFETCH(QString, named);
    Harness h;
    QTemporaryDir scratch;
    const QString path = QDir(scratch.path()).filePath(named);
    std::optional<testsupport::ScratchMount> mounted;
    if (toFile) {
        mounted.emplace(scratch.path(), 1024, true);
        if (!mounted->whyNone().isEmpty())
            QSKIP(qPrintable(QStringLiteral("no file system of its own: ") + mounted->whyNone()));
        h.window.setPrintChooser([&path](QWidget*, QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return true;
        });
    } else {
        h.window.setPrinterMaker([] { return std::make_unique<RefusingPrinter>(); });
        h.window.setPrintChooser([](QWidget*, QPrinter&) { return true; });
    }
    QTest::mouseClick(h.find<QPushButton>("print"), Qt::LeftButton);
    QCOMPARE(h.messages.size(), 1);
    const QString shownName = toFile ? QDir::toNativeSeparators(path) : named;
    QVERIFY2(h.messages[0].contains(shownName), qPrintable(h.messages[0]));
    QVERIFY(!QFile::exists(path));
}

// Windows' print dialog shows nothing where no printer is installed: a message points to the
// PDF instead. Qt's own dialog elsewhere always offers a file, and is shown.
void SheetWindowTest::printWithoutAPrinter() {
#ifdef Q_OS_WIN
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("a printer is installed");
    Harness h;
    QTest::mouseClick(h.find<QPushButton>("print"), Qt::LeftButton);
    QCOMPARE(h.messages.size(), 1);
    QVERIFY2(h.messages[0].contains(QStringLiteral("没有安装打印机")) &&
                 h.messages[0].contains(QStringLiteral("保存为 PDF")),
             qPrintable(h.messages[0]));
#else
    QCOMPARE(whyNoPrinter(), QString());
#endif
}

// The second save opens where the first went, kept in the settings as a later run finds them;
// the name carries the project, with what Windows forbids in a name made "_".
void SheetWindowTest::saveProposesTheLastFolderAndTheProject() {
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    QTemporaryDir project;
    {
        Harness h;
        QCOMPARE(h.window.proposedPdfPath(),
                 h.documents.filePath(QStringLiteral("计算书-电影院、剧院-%1.pdf").arg(today)));
        h.find<QLineEdit>("projectName")->setText(QStringLiteral("某影院 2/3 号楼"));
        h.saveAs(QDir(project.path()).filePath(QStringLiteral("影院.pdf")));
        QVERIFY2(h.messages.isEmpty(), qPrintable(h.messages.join('\n')));
    }
    Harness next;
    next.find<QLineEdit>("projectName")->setText(QStringLiteral("某影院 2/3 号楼"));
    QCOMPARE(
        next.window.proposedPdfPath(),
        QDir(project.path())
            .filePath(QStringLiteral("计算书-某影院 2_3 号楼-电影院、剧院-%1.pdf").arg(today)));
}

namespace {

void writeEmptySettings(const QString& folder) {
    QFile file(QDir(folder).filePath(QLatin1String(portableSettingsFile)));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the settings file");
}

// The settings of a program in another folder for a while.
struct SettingsBeside {
    explicit SettingsBeside(const QString& folder)
        : before(keepSettingsBeside(folder)) {}
    ~SettingsBeside() { keepSettingsBeside(before); }
    QString before;
};

} // namespace

// A portable copy whose Varnholt.ini cannot be written keeps nothing, and its saves still work:
// the next one proposes the documents folder again.
void SheetWindowTest::portableCopyWithAReadOnlySettingsFileKeepsNone() {
    QTemporaryDir program;
    const testsupport::ScratchMount mounted(program.path(), 64, true, writeEmptySettings);
    if (!mounted.whyNone().isEmpty())
        QSKIP(qPrintable(QStringLiteral("no file system of its own: ") + mounted.whyNone()));
    const SettingsBeside settings(program.path());
    QTemporaryDir project;
    Harness h;
    h.saveAs(QDir(project.path()).filePath(QStringLiteral("影院.pdf")));
    QVERIFY2(h.messages.isEmpty(), qPrintable(h.messages.join('\n')));
    QCOMPARE(QFileInfo(h.window.proposedPdfPath()).absolutePath(),
             QFileInfo(h.documents.path()).absoluteFilePath());
    QFile file(QDir(program.path()).filePath(QLatin1String(portableSettingsFile)));
    QCOMPARE(file.size(), 0);
}

// While the inputs have changed since, the sheet is greyed, as the window paints it, and cannot
// be copied, printed or saved; the next calculation brings all back.
void SheetWindowTest::outOfDateSheetGoesNowhere() {
    Harness h;
    h.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.window));
    // The darkest pixel of the heading line, as the window paints it: text alone, no table rule.
    auto* view = h.find<QTextEdit>("sheetText");
    const auto headingInk = [view] {
        const QTextBlock heading = view->document()->firstBlock();
        const QRect box = view->document()->documentLayout()->blockBoundingRect(heading).toRect();
        const QImage image = view->viewport()->grab(box).toImage();
        int darkest = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
        return darkest;
    };
    const QList<QPushButton*> actions{h.find<QPushButton>("copy"), h.find<QPushButton>("print"),
                                      h.find<QPushButton>("savePdf")};
    QCOMPARE(headingInk(), 0);
    h.result.markOutOfDate();
    for (QPushButton* action : actions)
        QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
    // Grey 100, a few levels lighter where smoothing meets a stroke's core.
    const int grey = headingInk();
    QVERIFY2(grey >= 96 && grey <= 104, qPrintable(QString::number(grey)));
    h.result.setResult(cinemaSheet(), QStringLiteral("2.085"));
    for (QPushButton* action : actions)
        QVERIFY(action->isEnabled());
    QCOMPARE(headingInk(), 0);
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
                                      << "（文件系统是只读的）";
    QTest::newRow("read-only folder, a file of that name") << 1024 << true << "计算书.pdf"
                                                           << "（文件系统是只读的）";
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
    QVERIFY2(!h.messages[0].contains(QStringLiteral("未知错误")), qPrintable(h.messages[0]));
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
    // Digits and Latin letters in the serif face, where it is installed; else the Song face alone.
    const QString serif = QStringLiteral("Liberation Serif");
    if (QFontDatabase::hasFamily(serif)) {
        QCOMPARE(sheetFace(text, {uming}, {serif}).families(), (QStringList{serif, uming}));
        // The pipe's working writes exponents with U+2212, which UMing lacks and the serif face
        // draws: UMing still sets the Chinese.
        const QString minus = text + QStringLiteral(" 140^\u22121.85");
        QCOMPARE(sheetFace(minus, {noto, uming}, {serif}).families(), (QStringList{serif, uming}));
    }
    QCOMPARE(sheetFace(text, {uming}, {QStringLiteral("No Such Serif")}).families(),
             QStringList{uming});
}

void SheetWindowTest::keysAndNames() {
    Harness h;
    h.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&h.window));
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("projectName"));
    // Its page fits the view's width: it never scrolls sideways.
    QCOMPARE(h.find<QTextEdit>("sheetText")->horizontalScrollBar()->maximum(), 0);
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

namespace {

// The sheet of a design whose design value is `flowLps`, as the notes leave it.
Sheet sheetForFlow(double flowLps, const std::string& text) {
    Sheet sheet = cinemaSheet();
    sheet.totalLps = flowLps;
    sheet.totalText = text;
    sheet.check.designFlowLps = flowLps;
    return sheet;
}

QStringList copiedLines(Harness& h) {
    QTest::mouseClick(h.find<QPushButton>("copy"), Qt::LeftButton);
    return QApplication::clipboard()->mimeData()->text().split(u'\n');
}

// Types a text into a field as a person does: all of it selected, then the keys.
void type(QLineEdit* field, const QString& text) {
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
}

} // namespace

// One flush valve in a bathhouse, PP-R S4, L = 12 m, p = 30 %, typed into the window's own
// fields: its qg′ 1.2 L/s takes DN40, DN32 (dj 31.0) being over its limit at 1.59 m/s. By hand:
// v = 0.0048 / (π × 0.0388²) = 1.0149; i = 105 × 140^−1.85 × 0.0388^−4.87 × 0.0012^1.85 =
// 0.33086; hy = 3.9703, hj = 1.1911, h = 5.1614.
void SheetWindowTest::valveInABathhouseIsSized() {
    Harness h;
    h.result.setResult(sheetOf(2, {{8, "0.03", "1"}}), QString());
    QCOMPARE(h.find<QComboBox>("pipeMaterial")->currentText(), QStringLiteral("PP-R 管 S4"));
    QCOMPARE(h.find<QLineEdit>("localPercent")->text(), QStringLiteral("30"));
    type(h.find<QLineEdit>("pipeLength"), QStringLiteral("12"));
    QCOMPARE(h.result.pipeInputs().lengthText, std::string("12"));
    // The result is still the calculation's: nothing greys.
    QVERIFY(!h.result.isOutOfDate());
    // The window's text has a line a cell.
    const QString text = h.text();
    for (const QString& part :
         {QStringLiteral("设计秒流量 q = qg′ = 1.2 L/s（按规范注）"),
          QStringLiteral("32\n40 × 4.5\n31.0\n1.59\n1.2\n不满足"),
          QStringLiteral("40\n50 × 5.6\n38.8\n1.01\n1.2\n满足，选用"),
          QStringLiteral("= 0.3309 kPa/m"), QStringLiteral("hy = i · L = 0.3309 × 12 = 3.97 kPa"),
          QStringLiteral("h = hy + hj = 5.16 kPa")}) {
        QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" in ") + text));
    }
    if (!havePdfToText())
        QSKIP("no pdftotext (poppler-utils) to read the PDF back");
    const QString path = h.documents.filePath(QStringLiteral("valve.pdf"));
    h.saveAs(path);
    QVERIFY2(h.messages.isEmpty(), qPrintable(h.messages.join('\n')));
    const QString pdf = pdfText(path);
    for (const char* part : {"q=qg′=1.2L/s", "3240×4.531.01.591.2不满足",
                             "4050×5.638.81.011.2满足，选用", "=0.3309kPa/m", "=5.16kPa"})
        QVERIFY2(pdf.contains(QString::fromUtf8(part)), part);
}

void SheetWindowTest::workedExamplesReadAsTheDataSheet_data() {
    QTest::addColumn<double>("flow");
    QTest::addColumn<QString>("flowText");
    QTest::addColumn<int>("material");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QStringList>("working");
    QTest::addColumn<QString>("chosenRow");
    // The data sheet's worked examples; each copied v cell is 4q / (π dj²) worked by hand to 15
    // digits.
    QTest::newRow("1.2 L/s in PP-R S4")
        << 1.2 << "1.2" << int(PipeMaterial::pprS4) << "12"
        << "30"
        << QStringList{"v = 4q / (π dj²) = 4 × 0.0012 / (π × 0.0388²) = 1.01 m/s",
                       "i = 105 × 140^−1.85 × 0.0388^−4.87 × 0.0012^1.85 = 0.3309 kPa/m",
                       "hy = i · L = 0.3309 × 12 = 3.97 kPa", "hj = 30 % × hy = 1.19 kPa",
                       "h = hy + hj = 5.16 kPa"}
        << "40\t50\t5.6\t38.8\t1.01491089228544\t1.2\t满足，选用";
    QTest::newRow("0.2 L/s in PP-R S4")
        << 0.2 << "0.2" << int(PipeMaterial::pprS4) << "4"
        << "30"
        << QStringList{"v = 4q / (π dj²) = 4 × 0.0002 / (π × 0.0194²) = 0.68 m/s",
                       "i = 105 × 140^−1.85 × 0.0194^−4.87 × 0.0002^1.85 = 0.3517 kPa/m",
                       "hy = i · L = 0.3517 × 4 = 1.41 kPa", "hj = 30 % × hy = 0.42 kPa",
                       "h = hy + hj = 1.83 kPa"}
        << "20\t25\t2.8\t19.4\t0.676607261523628\t1\t满足，选用";
    QTest::newRow("6.98 L/s in PP-R S3.2")
        << 6.98 << "6.98" << int(PipeMaterial::pprS3_2) << "25"
        << "30"
        << QStringList{"v = 4q / (π dj²) = 4 × 0.00698 / (π × 0.0798²) = 1.40 m/s",
                       "i = 105 × 140^−1.85 × 0.0798^−4.87 × 0.00698^1.85 = 0.2566 kPa/m",
                       "hy = i · L = 0.2566 × 25 = 6.41 kPa", "hj = 30 % × hy = 1.92 kPa",
                       "h = hy + hj = 8.34 kPa"}
        << "100\t110\t15.1\t79.8\t1.39559613668435\t1.8\t满足，选用";
    QTest::newRow("6.98 L/s in steel")
        << 6.98 << "6.98" << int(PipeMaterial::steel) << "25"
        << "30"
        << QStringList{"v = 4q / (π dj²) = 4 × 0.00698 / (π × 0.0809²) = 1.36 m/s",
                       "i = 105 × 100^−1.85 × 0.0809^−4.87 × 0.00698^1.85 = 0.4473 kPa/m",
                       "hy = i · L = 0.4473 × 25 = 11.18 kPa", "hj = 30 % × hy = 3.35 kPa",
                       "h = hy + hj = 14.54 kPa"}
        << "80\t88.9\t4\t80.9\t1.3579022190486\t1.8\t满足，选用";
    QTest::newRow("3.336 L/s in PP-R S5")
        << 3.336 << "3.336" << int(PipeMaterial::pprS5) << "8.5"
        << "25"
        << QStringList{"v = 4q / (π dj²) = 4 × 0.003336 / (π × 0.0614²) = 1.13 m/s",
                       "i = 105 × 140^−1.85 × 0.0614^−4.87 × 0.003336^1.85 = 0.2347 kPa/m",
                       "hy = i · L = 0.2347 × 8.5 = 1.99 kPa", "hj = 25 % × hy = 0.50 kPa",
                       "h = hy + hj = 2.49 kPa"}
        << "65\t75\t6.8\t61.4\t1.12667697302796\t1.5\t满足，选用";
}

// Each worked example, its inputs chosen and typed in the window's controls: the copy's working
// lines read as the data sheet shows them, the chosen row's cells hold the 15-digit values, and
// the window shows the same numbers.
void SheetWindowTest::workedExamplesReadAsTheDataSheet() {
    QFETCH(double, flow);
    QFETCH(QString, flowText);
    QFETCH(int, material);
    QFETCH(QString, length);
    QFETCH(QString, percent);
    QFETCH(QStringList, working);
    QFETCH(QString, chosenRow);
    Harness h;
    h.result.setResult(sheetForFlow(flow, flowText.toStdString()), QString());
    h.find<QComboBox>("pipeMaterial")->setCurrentIndex(material);
    type(h.find<QLineEdit>("pipeLength"), length);
    type(h.find<QLineEdit>("localPercent"), percent);
    const QStringList lines = copiedLines(h);
    for (const QString& line : working)
        QVERIFY2(lines.contains(line),
                 qPrintable(line + QStringLiteral(" in ") + lines.join('\n')));
    QVERIFY2(lines.contains(chosenRow), qPrintable(lines.join('\n')));
    QVERIFY(lines.contains(QStringLiteral("设计秒流量 q = qg = %1 L/s").arg(flowText)));
    const QString text = h.text();
    for (QString line : working) {
        // The window sets dj and its powers as sub- and superscripts, which its text runs on.
        line.replace(QStringLiteral("²"), QStringLiteral("2")).remove(u'^');
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral(" in ") + text));
    }
}

// What the inputs do to the page: a bad text or none, a material that drops the chosen DN, a DN
// over its limit, and the tick that leaves the section out; each kept in the design's state.
void SheetWindowTest::pipeInputsAreFactsOnThePage() {
    Harness h;
    h.result.setResult(sheetOf(2, {{8, "0.03", "1"}}), QString());
    // Without a length: the sizes and v, and that h needs L.
    QVERIFY(h.text().contains(QStringLiteral("40\n50 × 5.6\n38.8\n1.01\n1.2\n满足，选用")));
    QVERIFY(h.text().contains(QStringLiteral("未填写管长 L")));
    QVERIFY(!h.text().contains(QStringLiteral("h = hy + hj =")));

    type(h.find<QLineEdit>("localPercent"), QStringLiteral("abc"));
    QVERIFY(h.text().contains(QStringLiteral("局部损失“abc”不是一个数，不计算管径。")));
    QVERIFY(!h.text().contains(QStringLiteral("是否满足")));
    QVERIFY(h.messages.isEmpty());
    // A control character pasted in is dropped, as a quantity field drops it; 100 characters at
    // most.
    auto* percent = h.find<QLineEdit>("localPercent");
    percent->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("2\t5"));
    QTest::keySequence(percent, QKeySequence::Paste);
    QCOMPARE(percent->text(), QStringLiteral("25"));
    QCOMPARE(percent->maxLength(), 100);
    QCOMPARE(h.result.pipeInputs().localPercentText, std::string("25"));

    // DN32 chosen by hand: over its limit, in bold on the page; steel has DN32 too, DN125 not
    // PP-R, which sets 自动 and says so.
    auto* dn = h.find<QComboBox>("pipeDn");
    dn->setCurrentIndex(dn->findText(QStringLiteral("DN32")));
    QVERIFY(h.text().contains(QStringLiteral("超过流速上限，选用（指定）")));
    QVERIFY(h.find<QTextEdit>("sheetText")->toHtml().contains(QStringLiteral("font-weight:700")));
    auto* material = h.find<QComboBox>("pipeMaterial");
    material->setCurrentIndex(int(PipeMaterial::steel));
    dn->setCurrentIndex(dn->findText(QStringLiteral("DN125")));
    QCOMPARE(*h.result.pipeInputs().dn, 125);
    material->setCurrentIndex(int(PipeMaterial::pprS4));
    QCOMPARE(dn->currentText(), QStringLiteral("自动"));
    QVERIFY(!h.result.pipeInputs().dn);
    QVERIFY(h.text().contains(
        QStringLiteral("原选管径 DN125 不在PP-R 管 S4的管径系列中，已改为自动。")));

    // The designer's own pipe shows its two inputs; an empty dj is a fact.
    QVERIFY(!h.find<QLineEdit>("innerDiameter")->isVisibleTo(&h.window));
    material->setCurrentIndex(int(PipeMaterial::custom));
    QVERIFY(h.find<QLineEdit>("innerDiameter")->isVisibleTo(&h.window));
    QVERIFY(h.text().contains(QStringLiteral("计算内径 dj未填写，不计算管径。")));
    type(h.find<QLineEdit>("innerDiameter"), QStringLiteral("38.8"));
    h.find<QComboBox>("chClass")->setCurrentIndex(int(ChClass::steelIron));
    QVERIFY(h.text().contains(QStringLiteral("Ch = 100")));

    // A state changed elsewhere (a design opened) shows in the controls; a byte order mark at
    // a text's start stays.
    PipeInputs opened;
    opened.lengthText = "\xEF\xBB\xBF"
                        "7";
    h.result.setPipeInputs(opened);
    QCOMPARE(h.find<QLineEdit>("pipeLength")->text(), QString(QChar(0xFEFF)) + QLatin1Char('7'));
    QCOMPARE(h.result.pipeInputs(), opened);

    h.find<QCheckBox>("notSized")->click();
    QVERIFY(!h.result.pipeInputs().sized);
    QVERIFY(!h.text().contains(QStringLiteral("管径计算")));
    for (const char* name :
         {"pipeMaterial", "pipeLength", "localPercent", "pipeDn", "innerDiameter", "chClass"}) {
        QWidget* control = h.find<QWidget>(name);
        const auto* label = qobject_cast<QLabel*>([&]() -> QWidget* {
            for (QLabel* l : h.window.findChildren<QLabel*>())
                if (l->buddy() == control)
                    return l;
            return nullptr;
        }());
        QVERIFY2(label, name);
        QCOMPARE(control->accessibleName() + QLatin1Char(':'), label->text());
    }
}

int main(int argc, char* argv[]) {
    return testsupport::runWidgetTest<SheetWindowTest>(argc, argv);
}

#include "sheetwindow_test.moc"
