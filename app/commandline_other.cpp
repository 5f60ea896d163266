/*
 * Takes the display's presence from the environment alone and writes messages to the standard
 * streams in the locale's encoding.
 */
#include "commandline.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

namespace varnholt {

bool hasDisplay() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as missing.
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

QString programName() {
    return QStringLiteral("varnholt");
}

void showCommandLineText(const QString& text, bool error) {
    std::fputs(text.toLocal8Bit().constData(), error ? stderr : stdout);
}

} // namespace varnholt
