#include "commandline.h"

#include "ui/shared/appidentity.h"
#include "ui/shared/qtext.h"
#include "ui/shared/toolkit.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace varnholt {
namespace {

constexpr int badCommandLine = 2;

// The options of QGuiApplication and QApplication that take a value, and those that take none.
constexpr const char* toolkitOptionsWithValue[] = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "style",         "stylesheet"};
constexpr const char* toolkitFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

void addToolkitOptions(QCommandLineParser& parser) {
    for (const char* name : toolkitOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : toolkitFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

} // namespace

std::optional<int> answerCommandLine(int argc, char* argv[]) {
    if (argc <= 1)
        return std::nullopt; // the usual start costs nothing more
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(fromUtf8(identity::title));
    QCoreApplication::setApplicationVersion(fromUtf8(identity::version));
    // Without them the help is in English; it still answers.
    (void)loadToolkitTexts(application);

    QCommandLineParser parser;
    // Qt's own options are written with one dash, "-platform offscreen".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("计算用水时间集中的建筑给水的设计秒流量（L/s）。"));
    parser.addHelpOption();
    parser.addVersionOption();
    addToolkitOptions(parser);
    const bool parsed = parser.parse(QCoreApplication::arguments());
    if (parsed && parser.isSet(QStringLiteral("version")))
        parser.showVersion(); // exits with 0
    // --help-all too, which the parser adds: the toolkit's options it would list are Qt's to
    // document.
    if (parsed &&
        (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))))
        parser.showHelp(0);
    if (!parsed || !parser.positionalArguments().isEmpty()) {
        const QString reason =
            parsed ? QStringLiteral("不认识的参数“%1”。").arg(parser.positionalArguments().first())
                   : parser.errorText();
        const QString message =
            QStringLiteral(
                "%1\n用法：varnholt [--help] [--version]，用 varnholt --help 查看说明。\n")
                .arg(reason);
        showCommandLineError(message);
        return badCommandLine;
    }
    return std::nullopt;
}

} // namespace varnholt
