#include "core/number.h"
#include "core/tests/designtables.h"
#include "designfile/designfile.h"
#include "designfile/pdfdesign.h"
#include "ui/main/mainwindow.h"
#include "ui/shared/resultstate.h"
#include "ui/shared/tests/widgettest.h"
#include "ui/sheet/sheetwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

#include <memory>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace varnholt;
using testsupport::find;

namespace {

// A file that cannot be opened gives empty bytes, so the check on its contents fails in the
// calling test.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What an input method types, as it commits it.
void commit(QLineEdit* field, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(field, &event);
}

// A failed QVERIFY would only return from this helper and let the test go on without its file;
// qFatal ends the run.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A main window whose dialogs the test answers: the file to open or to save to, and the answer
// to the question before an open.
struct Harness {
    QTemporaryDir folder;
    MainWindow window;
    QStringList messages;
    QStringList questions;
    QStringList proposed;
    QStringList openedIn;
    QStringList changedFileQuestions;
    QString fileToOpen;
    QString fileToSave;
    UnsavedAnswer answer = UnsavedAnswer::cancel;
    ChangedFileAnswer changedFileAnswer = ChangedFileAnswer::cancel;
    StrandedTicksAnswer strandedAnswer = StrandedTicksAnswer::close;

    Harness() {
        window.setMessagePresenter([this](QWidget*, const QString& text) { messages << text; });
        window.setOpenFileChooser([this](QWidget*, const QString& folder) {
            openedIn << folder;
            return fileToOpen;
        });
        window.setSaveFileChooser([this](QWidget*, const QString& offered) {
            proposed << offered;
            return fileToSave;
        });
        window.setUnsavedQuestion([this](QWidget*, const QString& text) {
            questions << text;
            return answer;
        });
        window.setChangedFileQuestion([this](QWidget*, const QString& text) {
            changedFileQuestions << text;
            return changedFileAnswer;
        });
        // Ticks kept from an earlier kind are kept: the calculation fails as on a mistyped text.
        window.setStrandedTicksQuestion([this](QWidget*, const QString& text) {
            messages << text;
            return strandedAnswer;
        });
        window.setDocumentsFolder(folder.path());
        // Its keys reach an active window only.
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the main window never became active");
    }
    // Keys reach the active window alone, where the test has two.
    void activate() {
        if (QApplication::activeWindow() != &window) {
            window.activateWindow();
            if (!QTest::qWaitForWindowActive(&window))
                qFatal("the main window never became active");
        }
    }
    // Typed after what the field holds, as a user clicking at its end types.
    void append(QLineEdit* field, const QString& text) {
        activate();
        field->setFocus();
        field->end(false);
        QTest::keyClicks(field, text);
    }
    QString path(const QString& name) const { return folder.filePath(name); }
    QCheckBox* check(int row) { return find<QCheckBox>(window, "Check1", row); }
    QLineEdit* coefficient(int row) { return find<QLineEdit>(window, "xishu", row); }
    QLineEdit* quantity(int row) { return find<QLineEdit>(window, "shulih", row); }
    QLineEdit* result() { return find<QLineEdit>(window, QStringLiteral("qresult")); }
    QRadioButton* option(int kind) {
        return find<QRadioButton>(window, QStringLiteral("Option%1").arg(kind));
    }
    void key(QKeyCombination keys) {
        activate();
        QTest::keySequence(&window, QKeySequence(keys));
    }
    void saveAs(const QString& name) { saveAsPath(path(name)); }
    void saveAsPath(const QString& file) {
        fileToSave = file;
        key(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    }
    void clickReturn() {
        QTest::mouseClick(find<QPushButton>(window, QStringLiteral("Command2")), Qt::LeftButton);
    }
    // The project name, typed on the sheet.
    void typeProjectName(const QString& name) {
        key(Qt::CTRL | Qt::Key_P);
        auto* sheet = window.findChild<QDialog*>(QStringLiteral("sheet"));
        if (!sheet)
            qFatal("no sheet");
        commit(find<QLineEdit>(*sheet, QStringLiteral("projectName")), name);
        sheet->close();
    }
    // The items of a submenu of the window's context menu; `choose`, where given, is triggered.
    QStringList submenu(const QString& title, int choose = -1) {
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                                window.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&window, &click);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            qFatal("no context menu");
        QStringList items;
        for (QAction* action : menu->actions()) {
            if (action->text() != title || !action->menu())
                continue;
            const QList<QAction*> actions = action->menu()->actions();
            for (QAction* item : actions)
                items << item->text();
            if (choose >= 0)
                actions.at(choose)->trigger();
        }
        menu->close();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the main window never became active again");
        return items;
    }

    // What the window shows, as a design holds it.
    Design shown() {
        const ResultState& state = window.resultState();
        Design design;
        design.projectName = state.projectName();
        design.sections = state.sections();
        design.selected = state.selectedSection();
        design.system = state.systemInputs();
        DesignSection& edited = design.sections[design.selected];
        edited.resultText.reset();
        for (int kind = 1; kind <= 9; ++kind) {
            if (option(kind)->isChecked())
                edited.kind = kind;
        }
        for (int row = 0; row < fixtureCount; ++row)
            edited.rows[row] = {check(row)->isChecked(), quantity(row)->text(),
                                coefficient(row)->text()};
        return design;
    }
    // The sheet, opened as the user opens it.
    SheetWindow* sheet() {
        key(Qt::CTRL | Qt::Key_P);
        auto* shown =
            static_cast<SheetWindow*>(window.findChild<QDialog*>(QStringLiteral("sheet")));
        if (!shown)
            qFatal("no sheet");
        return shown;
    }
    // The pipe chosen and typed in the sheet's own controls.
    void setPipe(const PipeInputs& pipe) {
        SheetWindow& shown = *sheet();
        find<QComboBox>(shown, QStringLiteral("pipeMaterial"))->setCurrentIndex(int(pipe.material));
        auto* dn = find<QComboBox>(shown, QStringLiteral("pipeDn"));
        dn->setCurrentIndex(dn->findData(pipe.dn.value_or(0)));
        auto* chClass = find<QComboBox>(shown, QStringLiteral("chClass"));
        chClass->setCurrentIndex(chClass->findData(int(pipe.chClass)));
        for (const auto& [name, text] : {std::pair("pipeLength", pipe.lengthText),
                                         std::pair("localPercent", pipe.localPercentText),
                                         std::pair("innerDiameter", pipe.innerDiameterText)}) {
            auto* field = find<QLineEdit>(shown, QLatin1String(name));
            field->selectAll();
            if (text.empty())
                QTest::keyClick(field, Qt::Key_Delete);
            else
                QTest::keyClicks(field, QString::fromStdString(text));
        }
        auto* notSized = find<QCheckBox>(shown, QStringLiteral("notSized"));
        if (notSized->isChecked() == pipe.sized)
            notSized->click();
        shown.close();
    }
    // The sheet's section 管径计算, as its window shows it.
    QString sizingSection() {
        SheetWindow& shown = *sheet();
        const QString text = find<QTextEdit>(shown, QStringLiteral("sheetText"))->toPlainText();
        shown.close();
        const qsizetype start = text.indexOf(QStringLiteral("管径计算"));
        return start < 0 ? QString()
                         : text.mid(start, text.lastIndexOf(QStringLiteral("核对。")) - start);
    }
    // The bathhouse of one flush valve: 0.03 × 1 × 1.2 = 0.036.
    void bathhouse() {
        QTest::mouseClick(option(2), Qt::LeftButton);
        QTest::mouseClick(check(8), Qt::LeftButton);
        QTest::mouseClick(find<QPushButton>(window, QStringLiteral("Command1")), Qt::LeftButton);
    }
};

// The recovery copies in a folder, by name.
QStringList copiesIn(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.varnholt")}, QDir::Files);
}

const QString crashNotice =
    QStringLiteral("有上次未保存的设计（见右键菜单“恢复的设计”） - Varnholt");

QString randomText(QRandomGenerator& random) {
    static const QStringList pieces{"0.5", "１２", "０。６５", " 0.3 ", "1e3", "2.5E-2", "－１",
                                    "　",  "",     "abc",      "1,000", "\"",  "<b>",    "宋体"};
    QString text;
    for (int i = random.bounded(3); i >= 0; --i)
        text += pieces[random.bounded(pieces.size())];
    if (random.bounded(15) == 0)
        text = QString(fieldMostCharacters, QChar(u'８')); // as long as a field takes
    return text;
}

bool disabledUnder(int kind, int row) {
    return design::coefficientText(row, kind).empty();
}

// `count` copies of a section, named as long as `nameLength` takes, each name its own.
std::vector<DesignSection> manySections(const DesignSection& section, std::size_t count,
                                        int nameLength) {
    std::vector<DesignSection> sections(count, section);
    for (std::size_t at = 0; at < count; ++at) {
        const QString number = QString::number(at + 1);
        sections[at].name = QString(nameLength - number.size(), u'段') + number;
    }
    return sections;
}

// A design as the window holds it: the rows that its kind disables keep their tick, hold "1"
// and no coefficient.
Design heldByTheWindow(Design design) {
    for (int row = 0; row < fixtureCount; ++row) {
        if (disabledUnder(design.sections[0].kind, row))
            design.sections[0].rows[row] = {design.sections[0].rows[row].ticked,
                                            QStringLiteral("1"), QString()};
    }
    return design;
}

} // namespace

class DesignTest : public QObject {
    Q_OBJECT

private slots:
    void openedDesignIsTheSavedOne();
    void badFilesChangeNothing_data();
    void badFilesChangeNothing();
    void pathsOfNoRegularFileChangeNothing_data();
    void pathsOfNoRegularFileChangeNothing();
    void largestDesignComesBackUnchanged();
    void networkComesBackWhole();
    void sectionsBesideTheSelectedOneStayByteEqual();
    void messageShowsItsTextAsText();
    void saveAsksWhereTheFileChangedSince();
    void saveOfAFileGoneAsksForAName();
    void captionNamesTheFileAndItsChanges();
    void openThatLetsGoOfATickIsAChange();
    void pipeIsAChangeOfTheDesign();
    void openAsksBeforeReplacingChanges();
    void pdfCarriesItsDesign();
    void pdfLargerThanADesignFileOpens();
    void largestPdfOpensAgain();
    void droppedFileOpens();
    void lastDesignComesBack();
    void killedRunComesBackWithItsFile();
    void copyWaitsWhileTheDesignerTypes();
    void closingAsksForAChangedFile();
    void copyThatCannotBeWrittenIsTold();
    void recentListKeepsTheEightLast();
};

// Every kind, random ticks (disabled rows among them) and texts: opened, the window shows what
// was saved, field for field, but for the texts of rows that the kind disables, and saved again
// the file holds the same design.
void DesignTest::openedDesignIsTheSavedOne() {
    QRandomGenerator random(20261225);
    for (int i = 0; i < 27; ++i) {
        Harness h;
        Design design;
        design.sections[0].kind = 1 + i % 9;
        design.projectName = i % 4 == 0 ? QString() : randomText(random) + QStringLiteral("工程");
        for (DesignRow& row : design.sections[0].rows)
            row = {random.bounded(4) == 0, randomText(random), randomText(random)};
        if (i % 3 != 0) {
            const std::vector<int> series = seriesDns(static_cast<PipeMaterial>(i % 6));
            design.sections[0].pipe = {static_cast<PipeMaterial>(i % 6),
                                       randomText(random).toStdString(),
                                       randomText(random).toStdString(),
                                       i % 2 == 0 ? std::optional(series[i % series.size()])
                                                  : std::nullopt,
                                       randomText(random).toStdString(),
                                       static_cast<ChClass>(i % 4),
                                       i % 5 != 0};
        }
        writeFile(h.path("design.varnholt"), designJson(design, {}));
        design = heldByTheWindow(design);
        QVERIFY(h.window.openDesign(h.path("design.varnholt")));
        QVERIFY(h.shown() == design);
        QCOMPARE(h.window.windowTitle(), QStringLiteral("design.varnholt - Varnholt"));

        h.saveAs(QStringLiteral("again.varnholt"));
        const auto read = readDesignJson(contentsOf(h.path("again.varnholt")));
        QVERIFY(std::holds_alternative<Design>(read));
        Design again = std::get<Design>(read);
        // A calculation that succeeded saves its result as a check.
        QCOMPARE(again.sections[0].resultText.has_value(), h.messages.isEmpty());
        again.sections[0].resultText.reset();
        QVERIFY(again == design);
    }
}

void DesignTest::badFilesChangeNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    Design good;
    good.sections[0].kind = 4;
    const QByteArray json = designJson(good, {});
    QTest::newRow("not JSON") << "a.varnholt" << QByteArray("{\"format\":") << "不是 JSON";
    QTest::newRow("another format")
        << "b.varnholt" << QByteArray("{\"format\": \"x\"}") << "不是 Varnholt 的设计文件";
    Design pair = heldByTheWindow(good);
    pair.sections.push_back(pair.sections[0]);
    pair.sections[1].name = QStringLiteral("2-3");
    QJsonObject pairFile = QJsonDocument::fromJson(designJson(pair, {})).object();
    QJsonArray sections = pairFile.value("sections").toArray();
    QJsonObject second = sections[1].toObject();
    QJsonArray rows = second.value("rows").toArray();
    rows[8] = QJsonObject{{"ticked", true}, {"quantity", 2}, {"coefficient", "0.03"}};
    second.insert("rows", rows);
    sections[1] = second;
    pairFile.insert("sections", sections);
    QTest::newRow("a section's quantity as a number")
        << "s.varnholt" << QJsonDocument(pairFile).toJson() << "其中第 2 个管段的第 9 种卫生洁具";
    QTest::newRow("two sections of one name")
        << "t.varnholt" << QByteArray(designJson(pair, {})).replace("\"2-3\"", "\"1\"")
        << "其中第 2 个管段的管段名称为空，或与前面的管段重名";
    QTest::newRow("a newer version")
        << "c.varnholt" << QByteArray(json).replace("\"formatVersion\": 1", "\"formatVersion\": 4")
        << "格式版本 4），这个版本只能打开格式版本 3 及以前的";
    Design steel = heldByTheWindow(good);
    steel.sections[0].pipe.material = PipeMaterial::steel;
    const QByteArray steelJson = designJson(steel, {});
    QTest::newRow("a material the program does not know")
        << "m.varnholt" << QByteArray(steelJson).replace("\"steel\"", "\"pvc\"")
        << "其中的“pipe.material”不是这个版本认识的管材";
    QTest::newRow("a DN of no series")
        << "n.varnholt" << QByteArray(steelJson).replace("\"dn\": \"auto\"", "\"dn\": 45")
        << "其中的“pipe.dn”不是所选管材的管径之一";
    QTest::newRow("a pipe's tick as a text")
        << "o.varnholt" << QByteArray(steelJson).replace("\"sized\": true", "\"sized\": \"yes\"")
        << "其中的“pipe.sized”不是 true 或 false";
    Design longLength = steel;
    longLength.sections[0].pipe.lengthText = std::string(fieldMostCharacters + 1, '1');
    QTest::newRow("a length of 101 characters")
        << "p.varnholt" << designJson(longLength, {}) << "其中管长长于 100 个字符";
    QTest::newRow("a kind out of range")
        << "d.varnholt" << QByteArray(json).replace("\"buildingKind\": 4", "\"buildingKind\": 12")
        << "建筑性质";
    QTest::newRow("a text that is no string")
        << "e.varnholt" << QByteArray(json).replace("\"quantity\": \"\"", "\"quantity\": 1")
        << "第 1 种卫生洁具";
    QTest::newRow("a tick of 1") << "l.varnholt"
                                 << QByteArray(json).replace("\"ticked\": false", "\"ticked\": 1")
                                 << "第 1 种卫生洁具“集中给水龙头”的“ticked”不是 true 或 false";
    QTest::newRow("a format version of 1.5")
        << "h.varnholt"
        << QByteArray(json).replace("\"formatVersion\": 1", "\"formatVersion\": 1.5")
        << "不是 Varnholt 的设计文件";
    Design longText = heldByTheWindow(good);
    longText.sections[0].rows[3].quantityText = QString(40000, u'2');
    QTest::newRow("a quantity of 40,000 characters")
        << "i.varnholt" << designJson(longText, {})
        << "第 4 种卫生洁具“洗脸盆、盥洗槽水龙头”的数量长于 100 个字符";
    Design control = heldByTheWindow(good);
    control.sections[0].rows[10].coefficientText = QStringLiteral("0.5\n");
    QTest::newRow("a line break in a coefficient")
        << "j.varnholt" << designJson(control, {})
        << "第 11 种卫生洁具“小便器手动冲洗阀”的系数含有控制字符";
    // A file of 1 MiB, as an older build accepted and wrote back larger.
    QTest::newRow("over the design file's limit")
        << "f.varnholt" << QByteArray(designFileMostBytes + 1, ' ') << "文件大于设计文件的上限";
    QTest::newRow("a PDF whose design is over the design file's limit")
        << "k.pdf"
        << QByteArray("%PDF-1.4\n") +
               designXmp(QByteArray(designFileMostBytes + 1, ' '), QString(), QString()) +
               "\n%%EOF\n"
        << "其中的设计大于设计文件的上限";
    QTest::newRow("a PDF without a design")
        << "g.pdf" << QByteArray("%PDF-1.4\n%%EOF\n") << "这个 PDF 中没有 Varnholt 的设计";
    QTest::newRow("a missing file") << "none.varnholt" << QByteArray() << "文件不存在";
}

void DesignTest::badFilesChangeNothing() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    Harness h;
    h.bathhouse();
    h.saveAs(QStringLiteral("bathhouse.varnholt"));
    // Leaves an unsaved change, without which a missing question would prove nothing. The quantity
    // is now "12", but the result still belongs to the calculation with 1.
    h.append(h.quantity(8), QStringLiteral("2"));
    const Design before = h.shown();
    const QString title = h.window.windowTitle();
    if (!bytes.isEmpty())
        writeFile(h.path(name), bytes);

    QVERIFY(!h.window.openDesign(h.path(name)));
    QCOMPARE(h.messages.size(), 1);
    QVERIFY2(h.messages[0].contains(QDir::toNativeSeparators(h.path(name))),
             qPrintable(h.messages[0]));
    QVERIFY2(h.messages[0].contains(reason), qPrintable(h.messages[0]));
    QVERIFY(h.questions.isEmpty()); // checked before anything is asked
    QVERIFY(h.shown() == before);
    QCOMPARE(h.window.windowTitle(), title);
    // Still the result for one valve. A calculation with the 12 now in the field would give 0.03 ×
    // 12 × 1.2 = 0.432.
    QCOMPARE(h.result()->text(), QStringLiteral("0.036"));
}

// None is opened for reading: a FIFO would hold the window, a device would fill the memory.
void DesignTest::pathsOfNoRegularFileChangeNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder named as a design") << "x.varnholt"
                                                << "文件夹";
#ifndef Q_OS_WIN
    QTest::newRow("a FIFO") << "fifo.varnholt"
                            << "不是普通文件";
    QTest::newRow("a link to /dev/zero") << "zero.varnholt"
                                         << "不是普通文件";
    QTest::newRow("a link to itself") << "loop.varnholt"
                                      << "链接过多";
    QTest::newRow("in a folder that cannot be entered") << "shut/a.varnholt"
                                                        << "没有权限";
#endif
}

void DesignTest::pathsOfNoRegularFileChangeNothing() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    Harness h;
    h.bathhouse();
    const Design before = h.shown();
    const QString path = h.path(name);
    // The shut folder opened again whatever the test's end, so that its folder can be removed.
    const struct Reopen {
        QString folder;
        ~Reopen() {
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
        }
    } reopen{h.path("shut")};
    if (name == QLatin1String("x.varnholt"))
        QVERIFY(QDir(h.folder.path()).mkdir(name));
#ifndef Q_OS_WIN
    if (name == QLatin1String("fifo.varnholt"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    if (name == QLatin1String("zero.varnholt"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    if (name == QLatin1String("loop.varnholt"))
        QVERIFY(QFile::link(path, path));
    if (name.startsWith(QLatin1String("shut/"))) {
        if (::geteuid() == 0)
            QSKIP("root enters every folder");
        QVERIFY(QDir(h.folder.path()).mkdir(QStringLiteral("shut")));
        writeFile(path, designJson(Design{}, {}));
        QVERIFY(QFile::setPermissions(h.path("shut"), QFileDevice::ReadOwner));
    }
#endif
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!h.window.openDesign(path));
    QVERIFY2(clock.elapsed() < 1000, QByteArray::number(clock.elapsed()));
    QCOMPARE(h.messages.size(), 1);
    QVERIFY2(h.messages[0].contains(QDir::toNativeSeparators(path)), qPrintable(h.messages[0]));
    QVERIFY2(h.messages[0].contains(reason), qPrintable(h.messages[0]));
    QVERIFY(h.shown() == before);
    QCOMPARE(h.result()->text(), QStringLiteral("0.036"));
}

// Every text as long as its field takes, of characters that the file writes escaped: opened and
// saved again, the file is the same, byte for byte but for the time of the save.
void DesignTest::largestDesignComesBackUnchanged() {
    Harness h;
    const QString mark = QStringLiteral("\uFEFF");
    Design largest;
    largest.projectName = mark.repeated(projectNameMostCharacters);
    DesignSection section;
    section.kind = 4;
    for (int row = 0; row < fixtureCount; ++row) {
        section.rows[row] =
            disabledUnder(section.kind, row)
                ? DesignRow{true, QStringLiteral("1"), QString()}
                : DesignRow{true, mark + QStringLiteral("2"), mark.repeated(fieldMostCharacters)};
    }
    const std::string longest = mark.repeated(fieldMostCharacters).toStdString();
    section.pipe = {PipeMaterial::pprS2_5, longest, longest, 100, longest,
                    ChClass::linedIron,    false};
    largest.sections = manySections(section, sectionLimit, fieldMostCharacters);
    largest.system = {longest, longest, longest};
    largest.selected = sectionLimit / 2;
    const QDateTime saved(QDate(2026, 12, 25), QTime(10, 30), Qt::UTC);
    writeFile(h.path("largest.varnholt"), designJson(largest, {{}, {}, saved}));
    QVERIFY(h.window.openDesign(h.path("largest.varnholt")));
    QVERIFY(h.shown() == largest);
    h.saveAs(QStringLiteral("again.varnholt"));
    const auto again = readDesignJson(contentsOf(h.path("again.varnholt")));
    QVERIFY(std::holds_alternative<Design>(again));
    QVERIFY(std::get<Design>(again) == largest);
}

// 200 sections of every kind, off the route and on it, the system typed and one in the middle
// selected: from its file, saved again, from a recovery copy and from its sheet's PDF, the whole
// design comes back; the window edits the selected section alone.
void DesignTest::networkComesBackWhole() {
    QTemporaryDir recovery;
    Design network;
    network.projectName = QStringLiteral("某浴室");
    network.sections.clear();
    for (int at = 0; at < 200; ++at) {
        Design one;
        // The selected one a bathhouse, whose flush valves (row 9) the test types in.
        one.sections[0].kind = at == 137 ? 2 : 1 + at % 9;
        one.sections[0].rows[8] = {true, QString::number(1 + at), QStringLiteral("0.03")};
        one = heldByTheWindow(one);
        DesignSection section = one.sections[0];
        section.name = QStringLiteral("%1-%2").arg(at + 1).arg(at + 2);
        section.onRoute = at % 4 != 1;
        section.pipe.lengthText = std::to_string(at % 7);
        section.pipe.sized = at % 5 != 0;
        network.sections.push_back(section);
    }
    network.system = {"3", "30", ""};
    network.selected = 137;
    {
        Harness h;
        h.window.setRecoveryFolder(recovery.path());
        writeFile(h.path("network.varnholt"), designJson(network, {}));
        QVERIFY(h.window.openDesign(h.path("network.varnholt")));
        QVERIFY(h.shown() == network);
        QVERIFY(h.option(2)->isChecked());
        QCOMPARE(h.quantity(8)->text(), QStringLiteral("138"));
        h.saveAs(QStringLiteral("again.varnholt"));
        const auto again = readDesignJson(contentsOf(h.path("again.varnholt")));
        QVERIFY(std::holds_alternative<Design>(again));
        Design read = std::get<Design>(again);
        read.sections[137].resultText.reset();
        QVERIFY(read == network);

        h.key(Qt::CTRL | Qt::Key_P);
        auto* sheet =
            static_cast<SheetWindow*>(h.window.findChild<QDialog*>(QStringLiteral("sheet")));
        QVERIFY(sheet);
        sheet->setSaveFileChooser([&h](QWidget*, const QString&) { return h.path("sheet.pdf"); });
        QTest::mouseClick(find<QPushButton>(*sheet, QStringLiteral("savePdf")), Qt::LeftButton);
        sheet->close();
        Harness fromPdf;
        QVERIFY2(fromPdf.window.openDesign(h.path("sheet.pdf")),
                 qPrintable(fromPdf.messages.join('\n')));
        QVERIFY(fromPdf.shown() == network);

        h.append(h.quantity(8), QStringLiteral("0"));
        network.sections[137].rows[8].quantityText = QStringLiteral("1380");
        QVERIFY(h.shown() == network);
        h.clickReturn();
    }
    const QStringList copies = copiesIn(recovery.path());
    QCOMPARE(copies.size(), 1);
    const auto copy = readDesignJson(contentsOf(QDir(recovery.path()).filePath(copies[0])));
    QVERIFY(std::holds_alternative<Design>(copy));
    QVERIFY(std::get<Design>(copy) == network);
}

namespace {

// The text of each section of a design file, as its JSON writes it.
QList<QByteArray> sectionTexts(const QByteArray& file) {
    QList<QByteArray> texts;
    for (const QJsonValue& section :
         QJsonDocument::fromJson(file).object().value(QStringLiteral("sections")).toArray())
        texts << QJsonDocument(section.toObject()).toJson();
    return texts;
}

} // namespace

// The window edits the selected section of the design's state: each change is the state's at
// once, a change of kind taken back too, and a save writes every section, those that the window
// does not show as they were read, byte for byte.
void DesignTest::sectionsBesideTheSelectedOneStayByteEqual() {
    Harness h;
    Design network;
    network.sections.clear();
    // The data sheet's worked network, 公共浴室 with the kind's coefficients: 1 flush valve; 10
    // showers more; 30 showers and 6 washbasins. The last with texts as typed that the writer
    // escapes or keeps full-width, and with the first a result saved, as a section beside the
    // selected one keeps them.
    const std::array<std::array<int, 3>, 3> served{{{1, 0, 0}, {1, 10, 0}, {1, 30, 6}}};
    for (int at = 0; at < 3; ++at) {
        Design one;
        one.sections[0].kind = 2;
        one = heldByTheWindow(one);
        DesignSection section = one.sections[0];
        section.name = QStringLiteral("%1-%2").arg(at + 1).arg(at + 2);
        const int valves = served[at][0], showers = served[at][1], basins = served[at][2];
        section.rows[8] = {true, QString::number(valves), QStringLiteral("0.03")};
        if (showers > 0)
            section.rows[6] = {true, QString::number(showers),
                               at == 2 ? QStringLiteral("\uFEFF1.0") : QStringLiteral("1.0")};
        if (basins > 0)
            section.rows[3] = {true, QStringLiteral("６"), QStringLiteral("0.8")};
        section.pipe.lengthText = std::array{"4", "6", "15"}[at];
        if (at != 1)
            section.resultText =
                std::array{QStringLiteral("1.2"), QString(), QStringLiteral("6.66")}[at];
        network.sections.push_back(section);
    }
    network.system = {"3", "30", "100"};
    network.selected = 1;
    const QByteArray before = designJson(network, {});
    writeFile(h.path("network.varnholt"), before);
    QVERIFY(h.window.openDesign(h.path("network.varnholt")));
    QVERIFY2(h.messages.isEmpty(), qPrintable(h.messages.join('\n')));
    const ResultState& state = h.window.resultState();
    QCOMPARE(h.quantity(6)->text(), QStringLiteral("10"));

    // 10 showers made 100: the state's section at once, before any calculation or save.
    h.append(h.quantity(6), QStringLiteral("0"));
    QCOMPARE(state.sections()[1].rows[6].quantityText, QStringLiteral("100"));
    // A change of kind, then taken back: the state's section as it was.
    QTest::mouseClick(h.option(3), Qt::LeftButton);
    QCOMPARE(state.sections()[1].kind, 3);
    QVERIFY(state.sections()[1].rows == h.shown().sections[1].rows);
    // Kind 3's flush valve, 0.04 in the design's table, and every quantity 1 again.
    QCOMPARE(state.sections()[1].rows[8].coefficientText, QStringLiteral("0.04"));
    QCOMPARE(state.sections()[1].rows[6].quantityText, QStringLiteral("1"));
    h.option(3)->setFocus();
    QTest::keySequence(h.option(3), QKeySequence::Undo);
    QCOMPARE(state.sections()[1].kind, 2);
    QVERIFY(state.sections()[1].rows == h.shown().sections[1].rows);
    QCOMPARE(state.sections()[1].rows[6].quantityText, QStringLiteral("100"));

    h.key(Qt::CTRL | Qt::Key_S);
    QVERIFY2(h.messages.isEmpty(), qPrintable(h.messages.join('\n')));
    const QByteArray after = contentsOf(h.path("network.varnholt"));
    const QList<QByteArray> was = sectionTexts(before);
    const QList<QByteArray> is = sectionTexts(after);
    QCOMPARE(is.size(), 3);
    QCOMPARE(is[0], was[0]);
    QCOMPARE(is[2], was[2]);
    QVERIFY(is[1] != was[1]);
    const auto read = readDesignJson(after);
    QVERIFY(std::holds_alternative<Design>(read));
    const Design& saved = std::get<Design>(read);
    Design expected = network;
    expected.sections[1].rows[6].quantityText = QStringLiteral("100");
    // The result is out of date since the change: the selected section saves none.
    expected.sections[1].resultText.reset();
    QVERIFY(saved == expected);
}

// A file's name or text in a message is never a link: the box shows it as it is.
void DesignTest::messageShowsItsTextAsText() {
    Harness h;
    const QString text =
        QStringLiteral("无法打开“<a href=\"https://x.invalid\">设计</a>.varnholt”");
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, &h.window, [&] {
        QTRY_VERIFY(QApplication::activeModalWidget());
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        shown = label->text();
        format = label->textFormat();
        box->accept();
    });
    showWarning(&h.window, text);
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(shown, text);
}

// Two runs on one file: the second save asks, and writes nothing unless the user says so.
void DesignTest::saveAsksWhereTheFileChangedSince() {
    Harness first;
    Harness second;
    Design lab;
    lab.sections[0].kind = 6;
    lab.sections[0].rows[14] = {true, QStringLiteral("3"), QStringLiteral("0.2")};
    const QString file = first.path("lab.varnholt");
    writeFile(file, designJson(heldByTheWindow(lab), {}));
    QVERIFY(first.window.openDesign(file));
    QVERIFY(second.window.openDesign(file));

    first.append(first.quantity(14), QStringLiteral("0")); // 30
    first.key(Qt::CTRL | Qt::Key_S);
    first.append(first.quantity(14), QStringLiteral("0")); // 300: its own save, no question
    first.key(Qt::CTRL | Qt::Key_S);
    QVERIFY(first.changedFileQuestions.isEmpty());
    const QByteArray firstSaved = contentsOf(file);
    QVERIFY(firstSaved.contains("\"quantity\": \"300\""));

    second.append(second.quantity(14), QStringLiteral("5")); // 35
    second.changedFileAnswer = ChangedFileAnswer::cancel;
    second.key(Qt::CTRL | Qt::Key_S);
    QCOMPARE(second.changedFileQuestions.size(), 1);
    QVERIFY2(second.changedFileQuestions[0].contains(
                 QStringLiteral("文件“%1”在上次打开或保存后已被修改")
                     .arg(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()))),
             qPrintable(second.changedFileQuestions[0]));
    QCOMPARE(contentsOf(file), firstSaved);
    QCOMPARE(second.window.windowTitle(), QStringLiteral("lab.varnholt* - Varnholt"));

    second.changedFileAnswer = ChangedFileAnswer::saveAs;
    second.fileToSave = second.path("lab-2.varnholt");
    second.key(Qt::CTRL | Qt::Key_S);
    QCOMPARE(second.changedFileQuestions.size(), 2);
    QCOMPARE(second.proposed.size(), 1);
    QCOMPARE(contentsOf(file), firstSaved);
    QVERIFY(contentsOf(second.path("lab-2.varnholt")).contains("\"quantity\": \"35\""));
    QCOMPARE(second.window.windowTitle(), QStringLiteral("lab-2.varnholt - Varnholt"));

    // Opened again, the file is the one compared with; overwritten where the user says so.
    QVERIFY(second.window.openDesign(file));
    first.append(first.quantity(14), QStringLiteral("1")); // 3001
    first.changedFileAnswer = ChangedFileAnswer::overwrite;
    first.key(Qt::CTRL | Qt::Key_S);
    QCOMPARE(first.changedFileQuestions.size(), 0);
    second.append(second.quantity(14), QStringLiteral("7")); // 3007
    second.changedFileAnswer = ChangedFileAnswer::overwrite;
    second.key(Qt::CTRL | Qt::Key_S);
    QCOMPARE(second.changedFileQuestions.size(), 3);
    QVERIFY(contentsOf(file).contains("\"quantity\": \"3007\""));
    QCOMPARE(second.window.windowTitle(), QStringLiteral("lab.varnholt - Varnholt"));
}

// A file moved or deleted since: Ctrl+S asks for a name, as Save As does, where it was.
void DesignTest::saveOfAFileGoneAsksForAName() {
    Harness h;
    h.bathhouse();
    h.saveAs(QStringLiteral("浴室.varnholt"));
    QVERIFY(QFile::rename(h.path("浴室.varnholt"), h.path("moved.varnholt")));
    h.append(h.quantity(8), QStringLiteral("2"));
    h.fileToSave.clear(); // the user cancels
    h.key(Qt::CTRL | Qt::Key_S);
    QCOMPARE(h.proposed.size(), 2);
    QCOMPARE(h.proposed[1], QFileInfo(h.path("浴室.varnholt")).absoluteFilePath());
    QVERIFY(!QFile::exists(h.path("浴室.varnholt")));
    QVERIFY(h.changedFileQuestions.isEmpty());
    h.fileToSave = h.path("浴室.varnholt");
    h.key(Qt::CTRL | Qt::Key_S);
    QVERIFY(contentsOf(h.path("浴室.varnholt")).contains("\"quantity\": \"12\""));
    QCOMPARE(h.window.windowTitle(), QStringLiteral("浴室.varnholt - Varnholt"));
}

void DesignTest::captionNamesTheFileAndItsChanges() {
    Harness h;
    QCOMPARE(h.window.windowTitle(), QStringLiteral("Varnholt"));
    h.bathhouse();
    // With no file to name, the title shows no asterisk either, although the design has changed.
    QCOMPARE(h.window.windowTitle(), QStringLiteral("Varnholt"));
    // The first save asks, and proposes the kind for the name, in the documents' folder.
    h.fileToSave = h.path("浴室.varnholt");
    h.key(Qt::CTRL | Qt::Key_S);
    QCOMPARE(h.proposed.size(), 1);
    // With no project name yet, the kind chosen in bathhouse() gives the first part of the name,
    // and today's date the second.
    QCOMPARE(h.proposed[0],
             h.path(QStringLiteral("公共浴室-%1.varnholt")
                        .arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")))));
    QCOMPARE(h.window.windowTitle(), QStringLiteral("浴室.varnholt - Varnholt"));
    h.append(h.quantity(8), QStringLiteral("2"));
    QCOMPARE(h.window.windowTitle(), QStringLiteral("浴室.varnholt* - Varnholt"));
    // The next Ctrl+S saves to the same file without asking.
    h.key(Qt::CTRL | Qt::Key_S);
    QCOMPARE(h.proposed.size(), 1);
    QCOMPARE(h.window.windowTitle(), QStringLiteral("浴室.varnholt - Varnholt"));
    // The bytes on disk are checked as well as the title, since a title without its asterisk does
    // not prove that the edit was written.
    QVERIFY(contentsOf(h.path("浴室.varnholt")).contains("\"quantity\": \"12\""));
    // The sheet's project name is the design's: an edit sets the asterisk.
    h.key(Qt::CTRL | Qt::Key_P);
    auto* sheet = h.window.findChild<QDialog*>(QStringLiteral("sheet"));
    QVERIFY(sheet);
    commit(find<QLineEdit>(*sheet, QStringLiteral("projectName")), QStringLiteral("甲"));
    QCOMPARE(h.window.windowTitle(), QStringLiteral("浴室.varnholt* - Varnholt"));
    QCOMPARE(h.window.resultState().projectName(), QStringLiteral("甲"));
    // Save As proposes the project's name, in the folder of the last save.
    h.saveAs(QStringLiteral("其他.varnholt"));
    QCOMPARE(h.proposed.last(),
             h.path(QStringLiteral("甲-%1.varnholt")
                        .arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")))));
    QCOMPARE(h.window.windowTitle(), QStringLiteral("其他.varnholt - Varnholt"));
    sheet->close();
}

// A tick let go from the stranded ticks' question at an open leaves the window other than the
// file: the caption says so, so that closing asks.
void DesignTest::openThatLetsGoOfATickIsAChange() {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("留下的勾选.varnholt"));
    {
        Harness first;
        // 仅设集中给水龙头的住宅 ticks 集中给水龙头, which 公共浴室 disables and keeps ticked.
        QTest::mouseClick(first.option(5), Qt::LeftButton);
        first.bathhouse();
        QVERIFY2(first.check(0)->isChecked() && !first.check(0)->isEnabled(), "no stranded tick");
        first.saveAsPath(file);
    }
    Harness h;
    h.strandedAnswer = StrandedTicksAnswer::untickAndCalculate;
    QVERIFY(h.window.openDesign(file));
    QVERIFY(!h.check(0)->isChecked());
    QCOMPARE(h.window.windowTitle(), QStringLiteral("留下的勾选.varnholt* - Varnholt"));
}

// The pipe is the design's, as the project name is: a change of it sets the asterisk and is
// asked about before an open; saved, it makes the file version 2, and opened again, from the file
// or from the sheet's PDF, the state holds it. A design with the pipe as it starts is version 1,
// and a version-1 file opens with that pipe.
void DesignTest::pipeIsAChangeOfTheDesign() {
    Harness h;
    h.bathhouse();
    h.saveAs(QStringLiteral("浴室.varnholt"));
    const QByteArray version1 = contentsOf(h.path("浴室.varnholt"));
    QVERIFY(version1.contains("\"formatVersion\": 1,"));
    QVERIFY(!version1.contains("\"pipe\""));

    PipeInputs pipe;
    pipe.lengthText = "12";
    h.setPipe(pipe);
    QCOMPARE(h.window.windowTitle(), QStringLiteral("浴室.varnholt* - Varnholt"));
    // Nothing is greyed: the sizing needs no new calculation.
    QVERIFY(!h.window.resultState().isOutOfDate());
    h.answer = UnsavedAnswer::cancel;
    QVERIFY(!h.window.openDesign(h.path("浴室.varnholt")));
    QCOMPARE(h.questions.size(), 1);
    QVERIFY(h.window.resultState().pipeInputs() == pipe);

    pipe.material = PipeMaterial::steel;
    pipe.dn = 125;
    h.setPipe(pipe);
    QVERIFY(h.window.resultState().pipeInputs() == pipe);
    // DN125 chosen by hand: v = 0.0048 / (π × 0.1317²) = 0.09 m/s, L = 12 m.
    const QString section = h.sizingSection();
    QVERIFY2(section.contains(QStringLiteral("选用 DN125")) &&
                 section.contains(QStringLiteral("4 × 0.0012 / (π × 0.13172) = 0.09 m/s")),
             qPrintable(section));
    h.key(Qt::CTRL | Qt::Key_S);
    QCOMPARE(h.window.windowTitle(), QStringLiteral("浴室.varnholt - Varnholt"));
    const QByteArray version2 = contentsOf(h.path("浴室.varnholt"));
    QVERIFY(version2.contains("\"formatVersion\": 2,"));
    QVERIFY(version2.contains("\"length\": \"12\""));
    QVERIFY(version2.contains("\"dn\": 125"));
    // The same inputs chosen again: no change.
    {
        SheetWindow& shown = *h.sheet();
        auto* material = find<QComboBox>(shown, QStringLiteral("pipeMaterial"));
        material->setCurrentIndex(material->currentIndex());
        auto* dn = find<QComboBox>(shown, QStringLiteral("pipeDn"));
        dn->setCurrentIndex(dn->currentIndex());
        auto* length = find<QLineEdit>(shown, QStringLiteral("pipeLength"));
        length->setText(length->text());
        shown.close();
    }
    QCOMPARE(h.window.windowTitle(), QStringLiteral("浴室.varnholt - Varnholt"));

    h.key(Qt::CTRL | Qt::Key_P);
    auto* sheet = static_cast<SheetWindow*>(h.window.findChild<QDialog*>(QStringLiteral("sheet")));
    QVERIFY(sheet);
    sheet->setSaveFileChooser([&h](QWidget*, const QString&) { return h.path("sheet.pdf"); });
    QTest::mouseClick(find<QPushButton>(*sheet, QStringLiteral("savePdf")), Qt::LeftButton);
    sheet->close();
    QVERIFY2(h.messages.isEmpty(), qPrintable(h.messages.join('\n')));
    const Design saved = h.shown();
    for (const char* name : {"浴室.varnholt", "sheet.pdf"}) {
        Harness other;
        QVERIFY(other.window.openDesign(h.path(QString::fromUtf8(name))));
        QVERIFY2(other.shown() == saved, name);
        QCOMPARE(other.sizingSection(), section);
        QCOMPARE(other.result()->text(), QStringLiteral("0.036"));
        QCOMPARE(other.window.resultState().isModified(), false);
    }

    // The version-1 file, as the program before the pipe wrote it, brings the pipe back to
    // its start.
    writeFile(h.path("before.varnholt"), version1);
    QVERIFY(h.window.openDesign(h.path("before.varnholt")));
    QVERIFY(h.window.resultState().pipeInputs() == PipeInputs{});
    QCOMPARE(h.window.windowTitle(), QStringLiteral("before.varnholt - Varnholt"));
}

void DesignTest::openAsksBeforeReplacingChanges() {
    Harness h;
    Design other;
    other.sections[0].kind = 6;
    other.sections[0].rows[14] = {true, QStringLiteral("3"), QStringLiteral("0.2")};
    writeFile(h.path("lab.varnholt"), designJson(other, {}));
    // Nothing changed since the start: no question.
    QVERIFY(h.window.openDesign(h.path("lab.varnholt")));
    QVERIFY(h.questions.isEmpty());

    h.append(h.quantity(14), QStringLiteral("0"));
    h.answer = UnsavedAnswer::cancel;
    QVERIFY(!h.window.openDesign(h.path("lab.varnholt")));
    QCOMPARE(h.questions.size(), 1);
    QCOMPARE(h.quantity(14)->text(), QStringLiteral("30"));

    h.answer = UnsavedAnswer::save; // to its own file, without asking for a name
    QVERIFY(h.window.openDesign(h.path("lab.varnholt")));
    QCOMPARE(h.quantity(14)->text(), QStringLiteral("30"));
    QVERIFY(h.proposed.isEmpty());

    h.append(h.quantity(14), QStringLiteral("0"));
    h.answer = UnsavedAnswer::discard;
    QVERIFY(h.window.openDesign(h.path("lab.varnholt")));
    QCOMPARE(h.quantity(14)->text(), QStringLiteral("30"));
    QCOMPARE(h.questions.size(), 3);
    // 0.2 × 30 × 0.07 = 0.42.
    QCOMPARE(h.result()->text(), QStringLiteral("0.42"));
}

// The PDF saved from the sheet is the design again; it has no file of its own.
void DesignTest::pdfCarriesItsDesign() {
    Harness h;
    h.bathhouse();
    h.key(Qt::CTRL | Qt::Key_P);
    auto* sheet = h.window.findChild<QDialog*>(QStringLiteral("sheet"));
    QVERIFY(sheet);
    commit(find<QLineEdit>(*sheet, QStringLiteral("projectName")), QStringLiteral("某浴室"));
    static_cast<SheetWindow*>(sheet)->setSaveFileChooser(
        [&h](QWidget*, const QString&) { return h.path("sheet.pdf"); });
    QTest::mouseClick(find<QPushButton>(*sheet, QStringLiteral("savePdf")), Qt::LeftButton);
    QVERIFY2(h.messages.isEmpty(), qPrintable(h.messages.join('\n')));
    // The design's keys are the main window's: on the sheet they save and open nothing.
    sheet->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), sheet);
    for (const QKeyCombination keys :
         {Qt::CTRL | Qt::Key_S, Qt::CTRL | Qt::SHIFT | Qt::Key_S, Qt::CTRL | Qt::Key_O})
        QTest::keySequence(sheet, QKeySequence(keys));
    QVERIFY(h.proposed.isEmpty() && h.openedIn.isEmpty());
    sheet->close();
    const Design saved = h.shown();
    // The pipe as it starts: the packet carries version 1, which the program before opens.
    const auto carried = designJsonInPdf(contentsOf(h.path("sheet.pdf")));
    QVERIFY(carried && carried->contains("\"formatVersion\": 1,") &&
            !carried->contains("\"pipe\""));

    Harness other;
    QVERIFY(other.window.openDesign(h.path("sheet.pdf")));
    QVERIFY(other.shown() == saved);
    QCOMPARE(other.window.resultState().projectName(), QStringLiteral("某浴室"));
    QCOMPARE(other.result()->text(), QStringLiteral("0.036"));
    QCOMPARE(other.window.windowTitle(), QStringLiteral("Varnholt"));
    other.fileToSave = other.path("from-pdf.varnholt");
    other.key(Qt::CTRL | Qt::Key_S);
    QCOMPARE(other.proposed.size(), 1);
    QVERIFY(contentsOf(h.path("sheet.pdf")).startsWith("%PDF"));
}

// A sheet's pages make a PDF larger than a design file may be; the PDF's own limit applies.
void DesignTest::pdfLargerThanADesignFileOpens() {
    Harness h;
    Design lab;
    lab.sections[0].kind = 7;
    lab.sections[0].rows[15] = {true, QStringLiteral("2"), QStringLiteral("0.5")};
    lab = heldByTheWindow(lab);
    const QByteArray pages = "%" + QByteArray(designFileMostBytes, 'x') + "\n";
    writeFile(h.path("large.pdf"), "%PDF-1.4\n" + pages +
                                       designXmp(designJson(lab, {}), QString(), QString()) +
                                       "\n%%EOF\n");
    QVERIFY2(h.window.openDesign(h.path("large.pdf")), qPrintable(h.messages.join('\n')));
    QVERIFY(h.shown() == lab);
}

// The largest sheet: every field of the kind with the most rows as long as it takes, each summed,
// and a project name of as many different characters as its field takes, each a glyph of its own
// in the PDF's face. Saved as a PDF, it is within the PDF's limit and opens as its design again.
void DesignTest::largestPdfOpensAgain() {
    Harness h;
    Design largest;
    largest.sections[0].kind = 4;
    for (char32_t c = 0x4E00; largest.projectName.size() < projectNameMostCharacters;
         c = c == 0x9FFF ? 0x3400 : c + 1)
        largest.projectName += QString::fromUcs4(&c, 1);
    for (int row = 0; row < fixtureCount; ++row) {
        QString coefficient = QStringLiteral("0.");
        QString quantity;
        for (int i = 0; coefficient.size() < fieldMostCharacters; ++i)
            coefficient += QChar(u'０' + (i * 7 + row) % 10);
        for (int i = 0; quantity.size() < fieldMostCharacters; ++i)
            quantity += QChar(u'１' + (i * 3 + row) % 9);
        largest.sections[0].rows[row] = disabledUnder(largest.sections[0].kind, row)
                                            ? DesignRow{false, QStringLiteral("1"), QString()}
                                            : DesignRow{true, quantity, coefficient};
    }
    // The other sections go into the packet alone: as large as the design file writes them.
    const QString mark = QStringLiteral("\uFEFF");
    DesignSection escaped;
    escaped.kind = 4;
    for (int row = 0; row < fixtureCount; ++row) {
        escaped.rows[row] = disabledUnder(escaped.kind, row)
                                ? DesignRow{true, QStringLiteral("1"), QString()}
                                : DesignRow{true, mark.repeated(fieldMostCharacters),
                                            mark.repeated(fieldMostCharacters)};
    }
    const DesignSection shownOnTheSheet = largest.sections[0];
    largest.sections = manySections(escaped, sectionLimit, fieldMostCharacters);
    largest.sections[0].kind = shownOnTheSheet.kind;
    largest.sections[0].rows = shownOnTheSheet.rows;
    writeFile(h.path("largest.varnholt"), designJson(largest, {}));
    QVERIFY(h.window.openDesign(h.path("largest.varnholt")));
    QVERIFY2(h.messages.isEmpty(), qPrintable(h.messages.join('\n')));
    h.key(Qt::CTRL | Qt::Key_P);
    auto* sheet = static_cast<SheetWindow*>(h.window.findChild<QDialog*>(QStringLiteral("sheet")));
    QVERIFY(sheet);
    sheet->setSaveFileChooser([&h](QWidget*, const QString&) { return h.path("sheet.pdf"); });
    QTest::mouseClick(find<QPushButton>(*sheet, QStringLiteral("savePdf")), Qt::LeftButton);
    sheet->close();
    QVERIFY2(h.messages.isEmpty(), qPrintable(h.messages.join('\n')));
    const qint64 size = QFileInfo(h.path("sheet.pdf")).size();
    qInfo("the largest sheet's PDF: %lld bytes", static_cast<long long>(size));
    QVERIFY2(size > pdfMostBytes / 2 && size <= pdfMostBytes, QByteArray::number(size));

    Harness other;
    QVERIFY2(other.window.openDesign(h.path("sheet.pdf")), qPrintable(other.messages.join('\n')));
    QVERIFY(other.shown() == largest);
}

void DesignTest::droppedFileOpens() {
    Harness h;
    Design lab;
    lab.sections[0].kind = 7;
    lab.sections[0].rows[15] = {true, QStringLiteral("2"), QStringLiteral("0.5")};
    lab = heldByTheWindow(lab);
    writeFile(h.path("lab.varnholt"), designJson(lab, {}));
    // The fields take no drop: it goes to the window, which opens the file.
    for (int row = 0; row < fixtureCount; ++row) {
        QVERIFY(!h.quantity(row)->acceptDrops());
        QVERIFY(!h.coefficient(row)->acceptDrops());
    }
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(h.path("lab.varnholt"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&h.window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&h.window, &drop);
    QTRY_VERIFY(h.option(7)->isChecked());
    QVERIFY(h.shown() == lab);
}

// After 返回, the next run offers the design back, with no notice: it was closed, not lost. It
// has no file of its own. A run that only opens a file and closes leaves the copies alone.
void DesignTest::lastDesignComesBack() {
    QTemporaryDir recovery;
    QTemporaryDir designs;
    Design lab;
    lab.sections[0].kind = 6;
    lab.sections[0].rows[14] = {true, QStringLiteral("3"), QStringLiteral("0.2")};
    writeFile(designs.filePath("lab.varnholt"), designJson(lab, {}));
    Design before;
    {
        Harness first;
        first.window.setRecoveryFolder(recovery.path());
        first.bathhouse();
        first.append(first.quantity(8), QStringLiteral("5"));
        before = first.shown();
        first.clickReturn();
        QVERIFY(first.questions.isEmpty());
    }
    const QStringList copies = copiesIn(recovery.path());
    QCOMPARE(copies.size(), 1);
    const QByteArray copy = contentsOf(QDir(recovery.path()).filePath(copies[0]));
    {
        Harness opening;
        opening.window.setRecoveryFolder(recovery.path());
        QCOMPARE(opening.window.windowTitle(), QStringLiteral("Varnholt"));
        QVERIFY(opening.window.openDesign(designs.filePath("lab.varnholt")));
        opening.clickReturn();
    }
    QCOMPARE(copiesIn(recovery.path()), copies);
    QCOMPARE(contentsOf(QDir(recovery.path()).filePath(copies[0])), copy);

    Harness next;
    next.window.setRecoveryFolder(recovery.path());
    const QStringList items = next.submenu(QStringLiteral("恢复的设计"), 0);
    QCOMPARE(items.size(), 1);
    QVERIFY2(items[0].endsWith(QStringLiteral("  公共浴室")), qPrintable(items[0]));
    QVERIFY(next.shown() == before);
    QCOMPARE(next.result()->text(), QStringLiteral("0.54")); // 0.03 × 15 × 1.2
    QCOMPARE(next.window.resultState().designPath(), QString());
    QCOMPARE(next.window.windowTitle(), QStringLiteral("Varnholt"));
    next.fileToSave = next.path("named.varnholt");
    next.key(Qt::CTRL | Qt::Key_S);
    QCOMPARE(next.proposed.size(), 1);
}

// A kill a few seconds after the project name was typed: the next start says that a copy is
// there, until the first change; the copy holds the name, and the design comes back tied to its
// file, changed since, so that Ctrl+S saves there.
void DesignTest::killedRunComesBackWithItsFile() {
    QTemporaryDir recovery;
    QTemporaryDir designs;
    const QString file = designs.filePath("浴室.varnholt");
    Design before;
    {
        Harness first;
        first.window.setRecoveryFolder(recovery.path());
        first.bathhouse();
        first.saveAsPath(file);
        first.typeProjectName(QStringLiteral("三号浴室"));
        const auto* timer = first.window.findChild<QTimer*>(QStringLiteral("recoveryTimer"));
        QVERIFY(timer && timer->isActive() && timer->isSingleShot());
        QCOMPARE(timer->interval(), 2000);
        const QString copy = QDir(recovery.path()).filePath(copiesIn(recovery.path()).value(0));
        QVERIFY(!contentsOf(copy).contains("三号浴室"));
        QTRY_VERIFY_WITH_TIMEOUT(contentsOf(copy).contains("三号浴室"), 5000);
        before = first.shown();
    } // gone without closing, as a killed run goes

    {
        // A start that opens a file at once never shows the notice: the next start still does.
        Harness opening;
        opening.window.setRecoveryFolder(recovery.path());
        QVERIFY(opening.window.openDesign(file));
        QCOMPARE(opening.window.windowTitle(), QStringLiteral("浴室.varnholt - Varnholt"));
    }
    Harness next;
    next.window.setRecoveryFolder(recovery.path());
    QCOMPARE(next.window.windowTitle(), crashNotice);
    next.bathhouse();
    QCOMPARE(next.window.windowTitle(), QStringLiteral("Varnholt"));
    {
        // Told, once the user worked on with it shown: a start after that says nothing, and
        // still offers it.
        Harness another;
        another.window.setRecoveryFolder(recovery.path());
        QCOMPARE(another.window.windowTitle(), QStringLiteral("Varnholt"));
        QCOMPARE(another.submenu(QStringLiteral("恢复的设计")).size(), 1);
    }
    const QStringList crashed = copiesIn(recovery.path());
    QCOMPARE(crashed.size(), 2); // the killed run's, and this run's since its change

    next.answer = UnsavedAnswer::discard;
    const QStringList items = next.submenu(QStringLiteral("恢复的设计"), 0);
    QCOMPARE(items.size(), 1);
    QVERIFY2(items[0].endsWith(QStringLiteral("  三号浴室")), qPrintable(items[0]));
    QVERIFY(next.shown() == before);
    QCOMPARE(next.window.resultState().projectName(), QStringLiteral("三号浴室"));
    QCOMPARE(next.window.resultState().designPath(), QFileInfo(file).absoluteFilePath());
    QCOMPARE(next.window.windowTitle(), QStringLiteral("浴室.varnholt* - Varnholt"));
    // Restored, the killed run's copy has gone; this run's own holds the design.
    QCOMPARE(copiesIn(recovery.path()).size(), 1);
    QVERIFY(contentsOf(QDir(recovery.path()).filePath(copiesIn(recovery.path())[0]))
                .contains("三号浴室"));
    next.key(Qt::CTRL | Qt::Key_S);
    QVERIFY(next.proposed.isEmpty());
    QVERIFY(contentsOf(file).contains("三号浴室"));
    QCOMPARE(next.window.windowTitle(), QStringLiteral("浴室.varnholt - Varnholt"));
}

// While the designer types, a key every 0.3 s for 3 s, the copy is not written: it is written
// once, 2 s after the last key, so never more than once per 2 s.
void DesignTest::copyWaitsWhileTheDesignerTypes() {
    QTemporaryDir recovery;
    Harness h;
    h.window.setRecoveryFolder(recovery.path());
    h.bathhouse();
    QTRY_COMPARE_WITH_TIMEOUT(copiesIn(recovery.path()).size(), 1, 5000);
    const QString copy = QDir(recovery.path()).filePath(copiesIn(recovery.path())[0]);
    QLineEdit* valves = h.quantity(8);
    valves->end(false);
    const QByteArray before = contentsOf(copy);
    QElapsedTimer typing;
    typing.start();
    for (int key = 0; key < 10; ++key) {
        QTest::keyClicks(valves, QString::number(key));
        QTest::qWait(300);
        QCOMPARE(contentsOf(copy), before);
    }
    const qint64 lastKey = typing.elapsed() - 300;
    const QByteArray typed = valves->text().toUtf8();
    QTRY_VERIFY_WITH_TIMEOUT(contentsOf(copy).contains(typed), 5000);
    QVERIFY2(typing.elapsed() - lastKey >= 1990, QByteArray::number(typing.elapsed() - lastKey));
}

// A design with a file of its own, changed since: 返回 asks, with the copy written first; a
// session's end asks nothing, and the copy holds the change for the next start to tell of.
void DesignTest::closingAsksForAChangedFile() {
    QTemporaryDir recovery;
    auto run = std::make_unique<Harness>();
    Harness& h = *run;
    h.window.setRecoveryFolder(recovery.path());
    h.bathhouse();
    h.saveAs(QStringLiteral("浴室.varnholt"));
    h.clickReturn(); // unchanged since the save: no question
    QVERIFY(h.questions.isEmpty());
    QVERIFY(!h.window.isVisible());

    h.window.show();
    h.append(h.quantity(8), QStringLiteral("2"));
    h.answer = UnsavedAnswer::cancel;
    h.clickReturn();
    QCOMPARE(h.questions.size(), 1);
    QVERIFY2(h.questions[0].contains(QStringLiteral("浴室.varnholt")), qPrintable(h.questions[0]));
    QVERIFY(h.window.isVisible());
    const QString copy = QDir(recovery.path()).filePath(copiesIn(recovery.path()).value(0));
    QVERIFY(contentsOf(copy).contains("\"quantity\": \"12\""));

    h.answer = UnsavedAnswer::save;
    h.clickReturn();
    QCOMPARE(h.questions.size(), 2);
    QVERIFY(!h.window.isVisible());
    QVERIFY(contentsOf(h.path("浴室.varnholt")).contains("\"quantity\": \"12\""));

    // A session whose end another program cancels goes on, and closing asks again.
    h.window.show();
    QVERIFY(h.window.endSession());
    h.append(h.quantity(8), QStringLiteral("3"));
    h.answer = UnsavedAnswer::cancel;
    h.clickReturn();
    QCOMPARE(h.questions.size(), 3);
    QVERIFY(h.window.isVisible());
    QVERIFY(h.window.endSession());
    h.clickReturn();
    QCOMPARE(h.questions.size(), 3);
    QVERIFY(!h.window.isVisible());
    QVERIFY(contentsOf(copy).contains("\"quantity\": \"123\""));
    run.reset();
    Harness next;
    next.window.setRecoveryFolder(recovery.path());
    QCOMPARE(next.window.windowTitle(), crashNotice);
}

// Where the copy cannot be written, the caption says why, and closing asks before the design goes.
void DesignTest::copyThatCannotBeWrittenIsTold() {
    Harness h;
    writeFile(h.path("a file"), "not a folder");
    h.window.setRecoveryFolder(h.path("a file/recovery"));
    h.bathhouse();
    QVERIFY2(h.window.windowTitle().startsWith(QStringLiteral("无法写入恢复副本：无法创建文件夹")),
             qPrintable(h.window.windowTitle()));
    QVERIFY(h.window.windowTitle().endsWith(QStringLiteral(" - Varnholt")));
    h.answer = UnsavedAnswer::cancel;
    h.clickReturn();
    QCOMPARE(h.questions.size(), 1);
    QVERIFY2(h.questions[0].contains(QStringLiteral("无法写入恢复副本")),
             qPrintable(h.questions[0]));
    QVERIFY(h.window.isVisible());
    // A file's name wins in the caption.
    h.saveAs(QStringLiteral("浴室.varnholt"));
    QCOMPARE(h.window.windowTitle(), QStringLiteral("浴室.varnholt - Varnholt"));
}

// The last 8 designs opened or saved, newest first, each once.
void DesignTest::recentListKeepsTheEightLast() {
    Harness h;
    h.bathhouse();
    for (int i = 0; i < 10; ++i)
        h.saveAs(QStringLiteral("d%1.varnholt").arg(i));
    h.saveAs(QStringLiteral("d3.varnholt"));
    QVERIFY(h.window.openDesign(h.path("d5.varnholt")));
    QStringList expected;
    for (const int i : {5, 3, 9, 8, 7, 6, 4, 2})
        expected << QDir::toNativeSeparators(h.path(QStringLiteral("d%1.varnholt").arg(i)));
    QTRY_COMPARE(h.submenu(QStringLiteral("最近的设计")), expected);
}

int main(int argc, char* argv[]) {
    return testsupport::runWidgetTest<DesignTest>(argc, argv);
}

#include "design_test.moc"
