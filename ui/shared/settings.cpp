#include "settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <memory>
#include <utility>

namespace varnholt {
namespace {

QString& folderForTests() {
    static QString folder;
    return folder;
}

// Null where no settings are kept.
std::unique_ptr<QSettings> openSettings() {
    const QString folder =
        folderForTests().isEmpty() ? QCoreApplication::applicationDirPath() : folderForTests();
    const QFileInfo portable(QDir(folder).filePath(QLatin1String(portableSettingsFile)));
    if (portable.exists()) {
        if (!portable.isWritable())
            return nullptr;
        return std::make_unique<QSettings>(portable.filePath(), QSettings::IniFormat);
    }
    return std::make_unique<QSettings>(QSettings::UserScope, QStringLiteral("Varnholt"),
                                       QStringLiteral("Varnholt"));
}

} // namespace

QVariant readSetting(const char* key, const QVariant& fallback) {
    const std::unique_ptr<QSettings> settings = openSettings();
    return settings ? settings->value(QLatin1String(key), fallback) : fallback;
}

void writeSetting(const char* key, const QVariant& value) {
    if (const std::unique_ptr<QSettings> settings = openSettings())
        settings->setValue(QLatin1String(key), value);
}

QString keepSettingsBeside(const QString& programFolder) {
    return std::exchange(folderForTests(), programFolder);
}

} // namespace varnholt
