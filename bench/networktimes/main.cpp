// The network's times in one run of the real windows, for bench/network: the open of a design of
// many sections until both windows have painted, a keystroke in a quantity field until the
// network's table has painted, and the write of the recovery copy; with --sheet, the network's
// sheet from its button until its text has painted, then its save as PDF until the file is
// written; with --typing, how often the copy is written while the designer types.
#include "designfile/designfile.h"
#include "ui/main/mainwindow.h"
#include "ui/networksheet/networksheetwindow.h"
#include "ui/shared/settings.h"
#include "ui/shared/toolkit.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>

#include <cstdio>

using namespace varnholt;

namespace {

constexpr int washbasinRow = 3;
constexpr int showerRow = 6;
constexpr int valveRow = 8;

// A bathhouse (公共浴室) of `count` sections up one riser, each serving as many as the one before
// or more, all on the route and each sized, PP-R with 30 % local losses; the middle one selected.
Design network(int count) {
    Design design;
    design.projectName = QStringLiteral("某浴室");
    design.sections.clear();
    for (int at = 0; at < count; ++at) {
        DesignSection section;
        section.name = QStringLiteral("%1-%2").arg(at + 1).arg(at + 2);
        section.kind = 2;
        for (int row = 0; row < fixtureCount; ++row)
            section.rows[row].quantityText = QStringLiteral("1");
        section.rows[valveRow] = {true, QString::number(1 + at / 50), QStringLiteral("0.03")};
        section.rows[showerRow] = {true, QString::number(2 + at / 10), QStringLiteral("1.0")};
        section.rows[washbasinRow] = {true, QString::number(1 + at / 40), QStringLiteral("0.8")};
        section.pipe.lengthText.assign(1, '4');
        design.sections.push_back(section);
    }
    design.system = {"3", "30", "100"};
    design.selected = static_cast<std::size_t>(count / 2);
    return design;
}

// The last paint of the network's table (or of the sheet's text), which the times wait for.
class PaintWatch : public QObject {
public:
    int paints = 0;
    int sheetPaints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->parent()) {
            if (watched->parent()->objectName() == QLatin1String("sections"))
                ++paints;
            else if (watched->parent()->objectName() == QLatin1String("sheetText"))
                ++sheetPaints;
        }
        return false;
    }
};

// Events handled until `count` is more than `before`; false after `limit` ms.
bool untilPainted(const int& count, int before, int limit = 5000) {
    QElapsedTimer waited;
    waited.start();
    while (count <= before) {
        if (waited.elapsed() > limit)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

double milliseconds(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

QByteArray hashOf(const QString& folder) {
    QByteArray all;
    for (const QString& name :
         QDir(folder).entryList({QStringLiteral("*.varnholt")}, QDir::Files)) {
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    return QCryptographicHash::hash(all, QCryptographicHash::Sha1);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    nameApplication();
    if (!setUpToolkit(application))
        qWarning("no Chinese texts of Qt");
    QCommandLineParser parser;
    parser.addOptions(
        {{"sections", "Sections of the design.", "count", "200"},
         {"keys", "Keystrokes timed.", "count", "20"},
         {"copies", "Recovery copies timed.", "count", "10"},
         {"sheet", "Time the network's sheet and its save as PDF."},
         {"typing", "Count the copies written while typing for 8 s."},
         {"write", "Only write the design to the file, for a start with it.", "file"}});
    parser.process(application);
    if (parser.isSet("write")) {
        QFile file(parser.value("write"));
        return file.open(QIODevice::WriteOnly) &&
                       file.write(designJson(network(parser.value("sections").toInt()), {})) >= 0
                   ? 0
                   : 1;
    }
    const QTemporaryDir scratch;
    keepSettingsBeside(scratch.path());
    const QString recovery = scratch.filePath(QStringLiteral("recovery"));
    QDir().mkpath(recovery);
    const QString path = scratch.filePath(QStringLiteral("network.varnholt"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(designJson(network(parser.value("sections").toInt()), {})) < 0)
            qFatal("cannot write the design");
    }

    PaintWatch watch;
    application.installEventFilter(&watch);
    MainWindow window;
    window.setMessagePresenter(
        [](QWidget*, const QString& text) { qFatal("message: %s", qPrintable(text)); });
    window.setRecoveryFolder(recovery);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the main window never showed");
    QTest::qWait(200);

    QElapsedTimer clock;
    clock.start();
    if (!window.openDesign(path))
        qFatal("the design did not open");
    auto* networkWindow = window.findChild<QDialog*>(QStringLiteral("network"));
    if (!networkWindow || !untilPainted(watch.paints, 0))
        qFatal("the network window never painted");
    const double open = milliseconds(clock);
    auto* table = networkWindow->findChild<QTableWidget*>(QStringLiteral("sections"));
    if (table->rowCount() != parser.value("sections").toInt())
        qFatal("the table has %d rows", table->rowCount());
    QTest::qWait(300);

    // The last digit of the selected section's shower count taken back, then typed again, in
    // turn (12, 1, 12, ...: each sized); each until the table has painted the row.
    auto* quantity = window.findChild<QLineEdit*>(QStringLiteral("shulih_%1").arg(showerRow));
    quantity->setFocus();
    quantity->end(false);
    const int selected = table->currentRow();
    std::printf("{\"open\": %.3f, \"keys\": [", open);
    for (int key = 0; key < parser.value("keys").toInt(); ++key) {
        const QString before = table->item(selected, 3)->text();
        const int paints = watch.paints;
        clock.restart();
        QTest::keyClick(quantity, key % 2 == 0 ? Qt::Key_Backspace : Qt::Key_2);
        if (!untilPainted(watch.paints, paints))
            qFatal("the table did not paint after a keystroke");
        const double took = milliseconds(clock);
        if (table->item(selected, 3)->text() == before)
            qFatal("the row did not follow the keystroke");
        std::printf("%s%.3f", key ? ", " : "", took);
        QTest::qWait(20);
    }

    // The copy as its timer writes it, 2 s after the last change.
    auto* timer = window.findChild<QTimer*>(QStringLiteral("recoveryTimer"));
    std::printf("], \"copies\": [");
    for (int copy = 0; copy < parser.value("copies").toInt(); ++copy) {
        const QByteArray before = hashOf(recovery);
        QTest::keyClick(quantity, copy % 2 == 0 ? Qt::Key_Backspace : Qt::Key_2);
        clock.restart();
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        const double took = milliseconds(clock);
        if (hashOf(recovery) == before)
            qFatal("no recovery copy written");
        std::printf("%s%.3f", copy ? ", " : "", took);
    }
    std::printf("]");

    if (parser.isSet("sheet")) {
        // The first sheet of the run, as the designer opens it: made, fitted and shown by the
        // button, then laid out for its view when it first paints.
        auto* sheetButton = networkWindow->findChild<QPushButton*>(QStringLiteral("sheet"));
        const int before = watch.sheetPaints;
        clock.restart();
        QTest::mouseClick(sheetButton, Qt::LeftButton);
        const double made = milliseconds(clock);
        if (!untilPainted(watch.sheetPaints, before, 60000))
            qFatal("the sheet never painted");
        const double shown = milliseconds(clock);
        auto* sheet = static_cast<NetworkSheetWindow*>(
            networkWindow->findChild<QDialog*>(QStringLiteral("networkSheet")));
        auto* text = sheet->findChild<QTextBrowser*>(QStringLiteral("sheetText"));
        const double height = text->document()->size().height();
        const int sheetRenders = watch.sheetPaints;
        QTest::qWait(300);
        // Whether the text was laid out whole when it first painted, or went on after.
        const bool whole = text->document()->size().height() == height;

        sheet->setMessagePresenter(
            [](QWidget*, const QString& message) { qFatal("message: %s", qPrintable(message)); });
        const QString pdf = scratch.filePath(QStringLiteral("sheet.pdf"));
        double chosen = 0;
        sheet->setSaveFileChooser([&](QWidget*, const QString&) {
            chosen = milliseconds(clock);
            return pdf;
        });
        clock.restart();
        QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("savePdf")),
                          Qt::LeftButton);
        const double saved = milliseconds(clock);
        QFile written(pdf);
        if (!written.open(QIODevice::ReadOnly) || !written.read(5).startsWith("%PDF-"))
            qFatal("no PDF written");
        std::printf(", \"sheet\": {\"made\": %.3f, \"shown\": %.3f, \"whole\": %s, "
                    "\"paints\": %d, \"pdf\": %.3f, \"chooser\": %.3f, \"bytes\": %lld}",
                    made, shown, whole ? "true" : "false", sheetRenders - before, saved, chosen,
                    static_cast<long long>(QFileInfo(pdf).size()));
    }

    if (parser.isSet("typing")) {
        // A keystroke every 150 ms for 8 s, then a pause: the copies written meanwhile.
        int writes = 0;
        QByteArray last = hashOf(recovery);
        const auto written = [&] {
            const QByteArray now = hashOf(recovery);
            if (now != last)
                ++writes;
            last = now;
        };
        for (int key = 0; key < 8000 / 150; ++key) {
            QTest::keyClick(quantity, key % 2 == 0 ? Qt::Key_Backspace : Qt::Key_2);
            QTest::qWait(150);
            written();
        }
        const int whileTyping = writes;
        QTest::qWait(2500);
        written();
        std::printf(", \"typing\": {\"seconds\": 8, \"writes\": %d, \"after\": %d}", whileTyping,
                    writes - whileTyping);
    }
    std::printf("}\n");
    return 0;
}
