#include "ui/main/recovery.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace varnholt;

namespace {

void writeFile(const QString& path, const QByteArray& contents, const QDateTime& modified) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        qFatal("cannot write %s", qPrintable(path));
    file.close();
    if (!file.open(QIODevice::ReadWrite) ||
        !file.setFileTime(modified, QFileDevice::FileModificationTime))
        qFatal("cannot date %s", qPrintable(path));
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

const QDateTime morning(QDate(2026, 12, 25), QTime(9, 0), Qt::UTC);

} // namespace

class RecoveryTest : public QObject {
    Q_OBJECT

private slots:
    void crashedRunsReplaceTheLastDesignNewestLast();
    void olderLeftoversGo();
    void closeLeavesTheLastDesign();
    void anotherRunLeavesTheClosedRunsDesign();
    void ownProcessRuns();
};

void RecoveryTest::crashedRunsReplaceTheLastDesignNewestLast() {
    QTemporaryDir folder;
    const RecoveryFolder recovery(folder.path(), 10);
    writeFile(recovery.lastPath(), "closed", morning);
    writeFile(folder.filePath("run-111.varnholt"), "crashed first", morning.addSecs(60));
    writeFile(folder.filePath("run-222.varnholt"), "crashed last", morning.addSecs(120));
    writeFile(folder.filePath("run-333.varnholt"), "still running", morning.addSecs(180));
    recovery.adoptLeftovers([](qint64 pid) { return pid == 333; });
    QCOMPARE(contentsOf(recovery.lastPath()), QByteArray("crashed last"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
             (QStringList{"last.varnholt", "run-333.varnholt"}));
}

void RecoveryTest::olderLeftoversGo() {
    QTemporaryDir folder;
    const RecoveryFolder recovery(folder.path(), 10);
    writeFile(recovery.lastPath(), "closed later", morning.addSecs(600));
    writeFile(folder.filePath("run-111.varnholt"), "crashed before", morning);
    recovery.adoptLeftovers([](qint64) { return false; });
    QCOMPARE(contentsOf(recovery.lastPath()), QByteArray("closed later"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"last.varnholt"});
}

void RecoveryTest::closeLeavesTheLastDesign() {
    QTemporaryDir parent;
    const QString folder = parent.filePath("Varnholt/Varnholt"); // made on the first write
    const RecoveryFolder recovery(folder, 42);
    QCOMPARE(recovery.write("first calculation"), std::nullopt);
    QCOMPARE(contentsOf(recovery.ownPath()), QByteArray("first calculation"));
    QCOMPARE(recovery.close("at close"), std::nullopt);
    QCOMPARE(contentsOf(recovery.lastPath()), QByteArray("at close"));
    QVERIFY(!QFile::exists(recovery.ownPath()));
}

// Two runs at once: the second one's calculations write its own file, never the last design.
void RecoveryTest::anotherRunLeavesTheClosedRunsDesign() {
    QTemporaryDir folder;
    const RecoveryFolder first(folder.path(), 1001);
    const RecoveryFolder second(folder.path(), 1002);
    QCOMPARE(second.write("second, calculating"), std::nullopt);
    QCOMPARE(first.close("first, closed"), std::nullopt);
    QCOMPARE(second.write("second, again"), std::nullopt);
    QCOMPARE(contentsOf(first.lastPath()), QByteArray("first, closed"));
    // The first run's next start sees the second still running, and leaves its copy.
    RecoveryFolder(folder.path(), 1003).adoptLeftovers([](qint64 pid) { return pid == 1002; });
    QCOMPARE(contentsOf(first.lastPath()), QByteArray("first, closed"));
    QCOMPARE(contentsOf(second.ownPath()), QByteArray("second, again"));
}

void RecoveryTest::ownProcessRuns() {
    QVERIFY(processRuns(QCoreApplication::applicationPid()));
}

QTEST_GUILESS_MAIN(RecoveryTest)
#include "recovery_test.moc"
