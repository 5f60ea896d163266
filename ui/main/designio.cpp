// The main window's design: saved, opened, recovered, and carried by the sheet's PDF.
#include "designfile/designfile.h"
#include "designfile/pdfdesign.h"
#include "mainwindow.h"
#include "recovery.h"
#include "ui/shared/appidentity.h"
#include "ui/shared/filename.h"
#include "ui/shared/qtext.h"
#include "ui/shared/readfile.h"
#include "ui/shared/resultstate.h"
#include "ui/shared/savefile.h"
#include "ui/shared/settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTimer>

#include <variant>

namespace varnholt {
namespace {

// Moves a design between the window and files. Opening goes through openDesignFrom: readDesignAt
// reads and checks the file, keepChangesFirst settles unsaved changes, applyDesign fills the
// window and calculates. Saving runs the other way, from currentDesign through currentDesignJson
// to writeWhole, and the recovery copy takes the same JSON. The path held by m_result links the
// two: empty makes the next save ask for a name, otherwise saveDesign writes there. The settings
// keep the last folder and the recent files.
constexpr int recentDesignsKept = 8;

// Rows count from 0 in the code and from 1 in the message, so row 0 reads “第 1 种”.
QString rowName(int row) {
    return QStringLiteral("第 %1 种卫生洁具“%2”")
        .arg(row + 1)
        .arg(fromUtf8(fixtureCatalogue[row].name));
}

// A size limit as its messages and README say it.
QString sizeText(qint64 bytes) {
    return bytes % (1024 * 1024) == 0 ? QStringLiteral("%1 MB").arg(bytes / (1024 * 1024))
                                      : QStringLiteral("%1 KB").arg(bytes / 1024);
}

QString fieldName(const QString& key) {
    if (key == QLatin1String("quantity"))
        return QStringLiteral("数量");
    if (key == QLatin1String("coefficient"))
        return QStringLiteral("系数");
    if (key == QLatin1String("projectName"))
        return QStringLiteral("工程名称");
    if (key == QLatin1String("result"))
        return QStringLiteral("计算结果");
    if (key == QLatin1String("pipe.length"))
        return QStringLiteral("管长");
    if (key == QLatin1String("pipe.localPercent"))
        return QStringLiteral("局部损失");
    if (key == QLatin1String("pipe.innerDiameter"))
        return QStringLiteral("计算内径");
    if (key == QLatin1String("name"))
        return QStringLiteral("管段名称");
    if (key == QLatin1String("system.elevation"))
        return QStringLiteral(" H1");
    if (key == QLatin1String("system.meter"))
        return QStringLiteral(" H3");
    if (key == QLatin1String("system.minimum"))
        return QStringLiteral(" H4");
    return QStringLiteral("“%1”").arg(key);
}

// What a value of the design's own, or of its pipe, should have been.
QString expectedValue(const QString& key) {
    if (key == QLatin1String("pipe"))
        return QStringLiteral("对象");
    if (key == QLatin1String("pipe.sized") || key == QLatin1String("route"))
        return QStringLiteral(" true 或 false");
    if (key == QLatin1String("system"))
        return QStringLiteral("对象");
    if (key == QLatin1String("pipe.dn"))
        return QStringLiteral("“auto”或整数");
    return QStringLiteral("文字");
}

// Where in the file a text is: a row's field, or the design's own.
QString textPlace(const DesignReadFailure& failure) {
    return failure.row < 0
               ? fieldName(failure.key)
               : QStringLiteral("%1的%2").arg(rowName(failure.row), fieldName(failure.key));
}

// Why a file is no design, in the user's words, before the section at fault is named.
QString reasonInFile(const DesignReadFailure& failure, bool carried) {
    switch (failure.error) {
    case DesignError::tooLarge:
        return carried ? QStringLiteral("其中的设计大于设计文件的上限 %1，不是 Varnholt 的设计")
                             .arg(sizeText(designFileMostBytes))
                       : QStringLiteral("文件大于设计文件的上限 %1，不是 Varnholt 的设计")
                             .arg(sizeText(designFileMostBytes));
    case DesignError::notJson:
        return QStringLiteral("它不是 Varnholt 的设计文件（不是 JSON 格式，或已损坏）");
    case DesignError::otherFormat:
        return QStringLiteral("它不是 Varnholt 的设计文件");
    case DesignError::newerVersion:
        return QStringLiteral("它是较新版本的 Varnholt 保存的（格式版本 %1），这个版本只能打开"
                              "格式版本 %2 及以前的；请用较新版本的 Varnholt 打开")
            .arg(failure.version)
            .arg(designFormatVersion);
    case DesignError::badKind:
        return QStringLiteral("其中的建筑性质不是 1 到 9 之一");
    case DesignError::badRows:
        return failure.row < 0 ? QStringLiteral("其中的卫生洁具不是 %1 种").arg(fixtureCount)
                               : QStringLiteral("其中%1的记录已损坏").arg(rowName(failure.row));
    case DesignError::badValue:
        if (failure.row < 0)
            return QStringLiteral("其中的“%1”不是%2").arg(failure.key, expectedValue(failure.key));
        return QStringLiteral("其中%1的“%2”不是%3")
            .arg(rowName(failure.row), failure.key,
                 failure.key == QLatin1String("ticked") ? QStringLiteral(" true 或 false")
                                                        : QStringLiteral("文字"));
    case DesignError::unknownName:
        return QStringLiteral("其中的“%1”不是这个版本认识的%2")
            .arg(failure.key, failure.key == QLatin1String("pipe.material")
                                  ? QStringLiteral("管材")
                                  : QStringLiteral(" Ch 类别"));
    case DesignError::dnNotInSeries:
        return QStringLiteral("其中的“%1”不是所选管材的管径之一").arg(failure.key);
    case DesignError::textTooLong:
        return QStringLiteral("其中%1长于 %2 个字符，窗口中放不下")
            .arg(textPlace(failure))
            .arg(failure.key == QLatin1String("projectName") ? projectNameMostCharacters
                                                             : fieldMostCharacters);
    case DesignError::controlCharacter:
        return QStringLiteral("其中%1含有控制字符（如换行符）").arg(textPlace(failure));
    case DesignError::badSections:
        if (failure.section >= 0)
            return QStringLiteral("其中的记录已损坏");
        if (failure.key == QLatin1String("selected"))
            return QStringLiteral("其中选中的管段（“selected”）不是任何一个管段");
        return QStringLiteral("其中的管段不是 1 到 %1 个").arg(sectionLimit);
    case DesignError::badName:
        return QStringLiteral("其中的管段名称为空，或与前面的管段重名");
    }
    return {};
}

// Why a file is no design, in the user's words; `carried` where the design came out of a PDF.
// A fault inside a section names it by its place, as its name may be the fault.
QString reasonFor(const DesignReadFailure& failure, bool carried) {
    const QString reason = reasonInFile(failure, carried);
    if (failure.section < 0)
        return reason;
    const QString section = QStringLiteral("第 %1 个管段").arg(failure.section + 1);
    const qsizetype said = reason.startsWith(QStringLiteral("其中的")) ? 3 : 2;
    return QStringLiteral("其中%1的%2").arg(section, reason.sliced(said));
}

// A recovered design's item: when its copy was written, and its project name or else its kind.
QString recoveredItemText(const RecoveryCopy& copy) {
    const auto read = readDesignJson(copy.bytes);
    QString name = QStringLiteral("（无法读取）");
    if (const auto* design = std::get_if<Design>(&read)) {
        name = design->projectName.trimmed().isEmpty()
                   ? fromUtf8(buildingKinds[design->sections[design->selected].kind - 1].caption)
                   : design->projectName.trimmed();
    }
    return QStringLiteral("%1  %2")
        .arg(copy.written.toString(QStringLiteral("yyyy-MM-dd HH:mm")), name)
        .replace(u'&', QStringLiteral("&&"));
}

// Read and closed again, so that the copy can go once it is restored (Windows removes no open
// file).
QByteArray recoveryCopyBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(designFileMostBytes + 1) : QByteArray();
}

DesignStamp stampNow() {
    return {fromUtf8(identity::title), fromUtf8(identity::version), QDateTime::currentDateTime()};
}

struct OpenedDesign {
    Design design;
    bool ownFile;     // a design file, not a PDF that carries one
    QByteArray bytes; // the file's, for its hash
};

// Either sign is enough. A file named .pdf is therefore handled as a PDF whatever it holds, and
// does not become the file that later saves write to.
bool looksLikePdf(const QString& path, const QByteArray& start) {
    return start.startsWith("%PDF-") || path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

// The whole file read and checked before anything of the window is touched; never more than a
// byte past its limit is read.
std::variant<OpenedDesign, QString> readDesignAt(const QString& path) {
    QFile file;
    if (const auto failure = openRegularFile(file, path))
        return readFailureText(*failure);
    const bool pdf = looksLikePdf(path, file.peek(5));
    const qint64 mostBytes = pdf ? pdfMostBytes : designFileMostBytes;
    auto read = readAtMost(file, mostBytes + 1);
    if (const auto* failure = std::get_if<ReadFailure>(&read))
        return readFailureText(*failure);
    const QByteArray& bytes = std::get<QByteArray>(read);
    if (bytes.size() > mostBytes) {
        return pdf ? QStringLiteral("文件大于计算书 PDF 的上限 %1，不是 Varnholt 的计算书")
                         .arg(sizeText(pdfMostBytes))
                   : reasonFor({DesignError::tooLarge, -1, {}, 0}, false);
    }
    QByteArray json = bytes;
    if (pdf) {
        const std::optional<QByteArray> carried = designJsonInPdf(bytes);
        if (!carried)
            return QStringLiteral("这个 PDF 中没有 Varnholt 的设计");
        json = *carried;
    }
    auto design = readDesignJson(json);
    if (const auto* failure = std::get_if<DesignReadFailure>(&design))
        return reasonFor(*failure, pdf);
    return OpenedDesign{std::get<Design>(std::move(design)), !pdf, bytes};
}

} // namespace

// The function is called without a test, as are those of the next two setters, so each must be
// callable before a design is opened or saved.
void MainWindow::setOpenFileChooser(OpenFileChooser chooser) {
    m_chooseOpenFile = std::move(chooser);
}

void MainWindow::setSaveFileChooser(SaveFileChooser chooser) {
    m_chooseSaveFile = std::move(chooser);
}

void MainWindow::setUnsavedQuestion(UnsavedQuestion question) {
    m_askUnsaved = std::move(question);
}

void MainWindow::setChangedFileQuestion(ChangedFileQuestion question) {
    m_askChangedFile = std::move(question);
}

void MainWindow::setStrandedTicksQuestion(StrandedTicksQuestion question) {
    m_askAboutStrandedTicks = std::move(question);
}

void MainWindow::setDocumentsFolder(const QString& folder) {
    m_documentsFolder = folder;
}

// A crashed run's copy that no start has told of yet is told of in the caption, which asks for
// nothing and takes no focus.
void MainWindow::setRecoveryFolder(const QString& folder) {
    m_recovery.reset();
    if (!folder.isEmpty()) {
        m_recovery = std::make_unique<RecoveryFolder>(folder, QCoreApplication::applicationPid(),
                                                      QDateTime::currentDateTimeUtc());
        for (const RecoveryCopy& copy : m_recovery->endedCopies()) {
            if (copy.crashed && !copy.toldOf) {
                m_crashNotice = true;
                m_untoldCopies << copy.path;
            }
        }
    }
    showCaption();
}

// A change that the user would have been asked about counts as not closed, so that the next
// start tells of it.
bool MainWindow::endSession() {
    m_sessionEnding = true;
    return writeRecoveryCopy(!m_result->isModified() || m_result->designPath().isEmpty());
}

bool MainWindow::hasKind() const {
    // The group gives -1 while no option is checked, and kinds count from 1. Code that uses the id
    // minus one as an index relies on this test first.
    return buildingKindOptions->checkedId() >= 1;
}

// The controls are the selected section: each change of them is the design's at once.
void MainWindow::storeSelectedSection() {
    std::array<DesignRow, fixtureCount> rows;
    for (int row = 0; row < fixtureCount; ++row)
        rows[row] = {Check1[row]->isChecked(), shulih[row]->text(), xishu[row]->text()};
    // Before a kind is chosen nothing can be saved; the section keeps a kind that it can.
    const int kind = hasKind() ? buildingKindOptions->checkedId()
                               : m_result->sections()[m_result->selectedSection()].kind;
    m_result->setSelectedInputs(kind, rows);
}

QByteArray MainWindow::currentDesignJson() const {
    if (!hasKind())
        return {};
    return designJson(m_result->design(), stampNow());
}

// As the user's own steps would: the kind chosen as its option's click does, every row's tick
// and texts as saved, the fixture click handling once, then the calculation as 开始计算 runs it.
// The sections come first, so that the controls' changes are the selected section's.
void MainWindow::applyDesign(const Design& design) {
    const QScopedValueRollback applying(m_applying, true);
    m_result->setProjectName(design.projectName);
    m_result->setSections(design.sections, design.selected, design.system);
    const DesignSection& section = design.sections[design.selected];
    showSection(section);
    if (!calculate() || !section.resultText || *section.resultText == m_result->resultText())
        return;
    m_presentMessage(this, QStringLiteral("这个设计保存时的计算结果是 %1 L/s，现在按同样的输入算得 "
                                          "%2 L/s：程序的数据已有更新。请核对。")
                               .arg(*section.resultText, m_result->resultText()));
}

// The kind and the rows of a section in the controls, as a click on the kind and the user's
// ticks and texts would leave them, with the fixture click handling once.
void MainWindow::showSection(const DesignSection& section) {
    QRadioButton* option = Option[section.kind - 1];
    if (option->isChecked()) {
        applyProfile(section.kind, *this);
        markResultOutOfDate();
    } else {
        option->click();
    }
    for (int row = 0; row < fixtureCount; ++row) {
        const QSignalBlocker quiet(Check1[row]);
        Check1[row]->setChecked(section.rows[row].ticked);
        shulih[row]->setText(section.rows[row].quantityText);
        xishu[row]->setText(section.rows[row].coefficientText);
        shulih[row]->setCursorPosition(0);
        xishu[row]->setCursorPosition(0);
    }
    onFixtureClicked();
}

// Another section selected in the network window: shown and calculated as an open does, but
// without a question or a message (its row shows a failure), the design's file and changed mark
// as they were, and no change of kind to take back.
void MainWindow::loadSelectedSection() {
    const QScopedValueRollback applying(m_applying, true);
    const QScopedValueRollback loading(m_loadingSection, true);
    m_result->clearResult();
    clearStandardNote();
    const DesignSection section = m_result->sections()[m_result->selectedSection()];
    showSection(section);
    calculate();
    forgetKindChange();
    showCaption();
}

// Changed inputs are saved first where the user wants so; false where the user keeps them.
bool MainWindow::keepChangesFirst(bool& saved) {
    saved = false;
    if (!m_result->isModified() || !hasKind())
        return true;
    switch (m_askUnsaved(this, QStringLiteral("当前的设计已改动，尚未保存。\n\n"
                                              "打开另一个设计之前，要保存当前的设计吗？"))) {
    case UnsavedAnswer::save:
        saved = saveDesign(false);
        // A save that failed or was cancelled in its dialog also stops the opening, so the unsaved
        // inputs are not replaced.
        return saved;
    case UnsavedAnswer::discard:
        return true;
    case UnsavedAnswer::cancel:
        return false;
    }
    return false;
}

bool MainWindow::openDesign(const QString& path) {
    return openDesignFrom(path, true);
}

// A design read from a PDF or recovered has no file of its own: its first save asks for a name.
bool MainWindow::openDesignFrom(const QString& path, bool asItsFile) {
    const auto refuse = [&](const QString& reason) {
        m_presentMessage(this, QStringLiteral("无法打开“%1”：%2。\n\n窗口中的内容没有改变。")
                                   .arg(QDir::toNativeSeparators(path), reason));
        return false;
    };
    auto read = readDesignAt(path);
    if (const auto* reason = std::get_if<QString>(&read))
        return refuse(*reason);
    bool saved = false;
    if (!keepChangesFirst(saved))
        return false;
    // The save may have written the very file being opened.
    if (saved)
        read = readDesignAt(path);
    if (const auto* reason = std::get_if<QString>(&read))
        return refuse(*reason);
    const OpenedDesign& opened = std::get<OpenedDesign>(read);
    applyDesign(opened.design);
    // The file holds the design now; a copy written before stays this run's, and is kept current.
    m_copyTimer->stop();
    m_copyDue = m_recovery && m_recovery->hasOwnCopy();
    // A restore answers the notice; a file opened over it, at start say, leaves it to the next.
    endCrashNotice(!asItsFile);
    forgetKindChange();
    const bool ownFile = asItsFile && opened.ownFile;
    if (ownFile)
        m_result->setDesignFileRead(QFileInfo(path).absoluteFilePath(), opened.bytes);
    else
        m_result->setDesignFile(QString());
    // Once the windows are up: the list is written to the disk, which a start with a long
    // network's file would wait for.
    if (ownFile)
        QTimer::singleShot(0, this, [this, path] { addRecentDesign(path); });
    // Ticks let go from the stranded ticks' question while it was calculated are no longer the
    // file's.
    const DesignSection& selected = opened.design.sections[opened.design.selected];
    for (int row = 0; row < fixtureCount; ++row) {
        if (Check1[row]->isChecked() != selected.rows[row].ticked) {
            m_result->markModified();
            break;
        }
    }
    // A network's table is where its sections are chosen.
    if (m_result->sections().size() > 1)
        showNetwork();
    return true;
}

void MainWindow::chooseAndOpenDesign() {
    const QString path =
        m_chooseOpenFile(this, folderSetting(settingKeys::lastDesignFolder, m_documentsFolder));
    if (!path.isEmpty())
        openDesign(path);
}

// The restored design belongs to the file that its copy records, changed since, so that Ctrl+S
// saves to that file; the copy goes once this run's own holds the design.
void MainWindow::restoreCopy(const QString& path) {
    const std::optional<RecoveryRecord> record = recoveryRecordIn(recoveryCopyBytes(path));
    if (!m_recovery || !openDesignFrom(path, false))
        return;
    if (record)
        m_result->setDesignFile(record->designFile, record->fileHash);
    m_result->markModified();
    m_copyDue = true;
    if (writeRecoveryCopy(false))
        m_recovery->remove(path);
}

void MainWindow::addRecoveredMenu(QMenu& menu) {
    QMenu* recovered = menu.addMenu(QStringLiteral("恢复的设计"));
    const std::vector<RecoveryCopy> copies =
        m_recovery ? m_recovery->endedCopies() : std::vector<RecoveryCopy>();
    for (const RecoveryCopy& copy : copies) {
        recovered->addAction(recoveredItemText(copy), this,
                             [this, path = copy.path] { restoreCopy(path); });
    }
    recovered->setEnabled(!copies.empty());
}

// Before the window closes on a design that would be lost: one with a file of its own that has
// changed since, or one that its recovery copy could not take.
bool MainWindow::mayClose(bool copied) {
    if (!hasKind())
        return true;
    QString question;
    if (!m_result->designPath().isEmpty() && m_result->isModified()) {
        question = QStringLiteral("“%1”已改动，尚未保存。\n\n关闭之前，要保存它吗？")
                       .arg(QFileInfo(m_result->designPath()).fileName());
    } else if (!copied && m_result->designPath().isEmpty()) {
        question = QStringLiteral("当前的设计无法写入恢复副本（%1），关闭后它将不会保留。\n\n"
                                  "关闭之前，要保存它吗？")
                       .arg(m_copyFailure);
    } else {
        return true;
    }
    switch (m_askUnsaved(this, question)) {
    case UnsavedAnswer::save:
        return saveDesign(false);
    case UnsavedAnswer::discard:
        return true;
    case UnsavedAnswer::cancel:
        return false;
    }
    return false;
}

QString MainWindow::proposedDesignPath() const {
    // The project name is trimmed only for this test; a blank one gives way to the kind's caption.
    // The index needs a chosen kind, which saveDesign has tested.
    const QString name = m_result->projectName().trimmed().isEmpty()
                             ? fromUtf8(buildingKinds[buildingKindOptions->checkedId() - 1].caption)
                             : m_result->projectName();
    const QString file =
        safeFileName({name, QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))},
                     QStringLiteral(".varnholt"));
    return QDir(folderSetting(settingKeys::lastDesignFolder, m_documentsFolder)).filePath(file);
}

namespace {

// What became of the design's file since it was opened or saved here: another program or run
// may have written it, moved it or deleted it.
enum class FileSince { unchanged, changed, gone };

FileSince fileSince(const QString& path, const QByteArray& hash) {
    QFile file;
    if (const auto failure = openRegularFile(file, path)) {
        return *failure == ReadFailure::missing || *failure == ReadFailure::folder
                   ? FileSince::gone
                   : FileSince::changed;
    }
    const auto read = readAtMost(file, designFileMostBytes + 1);
    const auto* bytes = std::get_if<QByteArray>(&read);
    return bytes && !hash.isEmpty() && fileHash(*bytes) == hash ? FileSince::unchanged
                                                                : FileSince::changed;
}

} // namespace

// Written whole or not at all, never into a PDF or the recovery copy: a design without a file of
// its own asks for a name. A file that changed since its open or last save is never written over
// unasked; one that has gone asks for a name, proposing where it was.
bool MainWindow::saveDesign(bool askForName) {
    if (!hasKind())
        return false;
    QString path = m_result->designPath();
    QString proposed = proposedDesignPath();
    if (!askForName && !path.isEmpty()) {
        switch (fileSince(path, m_result->designFileHash())) {
        case FileSince::unchanged:
            break;
        case FileSince::changed:
            switch (
                m_askChangedFile(this, QStringLiteral("文件“%1”在上次打开或保存后已被修改。\n\n"
                                                      "覆盖它，还是把当前的设计另存为其他文件？")
                                           .arg(QDir::toNativeSeparators(path)))) {
            case ChangedFileAnswer::overwrite:
                break;
            case ChangedFileAnswer::saveAs:
                askForName = true;
                break;
            case ChangedFileAnswer::cancel:
                return false;
            }
            break;
        case FileSince::gone:
            askForName = true;
            proposed = path;
            break;
        }
    }
    if (askForName || path.isEmpty()) {
        path = m_chooseSaveFile(this, proposed);
        if (path.isEmpty())
            return false;
    }
    const QByteArray json = currentDesignJson();
    if (const auto failure = writeWhole(path, json)) {
        m_presentMessage(this, cannotSaveMessage(path, *failure));
        return false;
    }
    writeSetting(settingKeys::lastDesignFolder, QFileInfo(path).absolutePath());
    addRecentDesign(path);
    m_result->setDesignFile(QFileInfo(path).absoluteFilePath(), fileHash(json));
    forgetKindChange();
    return true;
}

void MainWindow::addRecentDesign(const QString& path) {
    const QString file = QFileInfo(path).absoluteFilePath();
    QStringList recent = readSetting(settingKeys::recentDesigns).toStringList();
    // Removing before prepending moves a known file to the front without a duplicate: opening C
    // from A, B, C gives C, A, B. A ninth entry drops off the end.
    recent.removeAll(file);
    recent.prepend(file);
    writeSetting(settingKeys::recentDesigns, recent.mid(0, recentDesignsKept));
}

// The copies that the notice told of are told of once the user has worked with it shown.
void MainWindow::endCrashNotice(bool told) {
    if (!m_crashNotice)
        return;
    m_crashNotice = false;
    if (told && m_recovery) {
        for (const QString& path : std::as_const(m_untoldCopies))
            m_recovery->markToldOf(path);
    }
    m_untoldCopies.clear();
    showCaption();
}

// The Windows convention: the file's name, an asterisk while it has changed since. A design
// without a file tells there of its recovery copy where it could not be written, else of a
// crashed run's copy.
void MainWindow::showCaption() {
    const QString path = m_result->designPath();
    // Where the design has more than one section, the one that the window edits.
    const std::vector<DesignSection>& sections = m_result->sections();
    const QString section =
        sections.size() > 1
            ? QStringLiteral("管段 %1 - ").arg(sections[m_result->selectedSection()].name)
            : QString();
    if (path.isEmpty() && !section.isEmpty()) {
        setWindowTitle(section + QStringLiteral("Varnholt"));
        return;
    }
    if (path.isEmpty()) {
        if (!m_copyFailure.isEmpty())
            setWindowTitle(QStringLiteral("无法写入恢复副本：%1 - Varnholt").arg(m_copyFailure));
        else if (m_crashNotice)
            setWindowTitle(
                QStringLiteral("有上次未保存的设计（见右键菜单“恢复的设计”） - Varnholt"));
        else
            setWindowTitle(QStringLiteral("Varnholt"));
        return;
    }
    setWindowTitle(QStringLiteral("%1%2 - %3Varnholt")
                       .arg(QFileInfo(path).fileName(),
                            m_result->isModified() ? QStringLiteral("*") : QString(), section));
}

// Every change of an input or of the project name: the copy a moment after the last one.
void MainWindow::copyLater() {
    if (m_applying)
        return;
    // The user works on: the session that was to end goes on (another program cancelled it).
    m_sessionEnding = false;
    m_copyDue = true;
    m_copyTimer->start();
    endCrashNotice(true);
}

// True where the copy holds the design, or it needs none: nothing has changed since the start or
// the last open, which the design's file holds.
bool MainWindow::writeRecoveryCopy(bool closed) {
    if (!m_recovery || !hasKind() || !m_copyDue || m_applying)
        return true;
    m_copyTimer->stop();
    const RecoveryRecord record{m_result->designPath(), m_result->designFileHash(), closed};
    if (!m_copyWriter)
        m_copyWriter = std::make_unique<DesignWriter>();
    const std::optional<QString> failure =
        m_recovery->write(m_copyWriter->json(m_result->design(), stampNow(), record));
    const QString before = std::exchange(m_copyFailure, failure.value_or(QString()));
    if (before != m_copyFailure)
        showCaption();
    return !failure;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first item counts; dropEvent tests it in the same way.
    if (!urls.isEmpty() && urls.first().isLocalFile())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    // Opened once the drop has ended, so that a message box does not hold up the drag's source.
    const QString path = urls.first().toLocalFile();
    // The queued call runs from the event loop after dropEvent has returned, when the event may be
    // gone, hence the path captured by value. With the window as context, the call is dropped if
    // the window is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, path] { openDesign(path); }, Qt::QueuedConnection);
}

} // namespace varnholt
