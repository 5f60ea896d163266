#include "commandline.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <windows.h>

namespace varnholt {

// A program of the Windows subsystem started from the desktop has no console to write to.
void showCommandLineError(const QString& message) {
    if (GetConsoleWindow()) {
        std::fputs(message.toLocal8Bit().constData(), stderr);
        return;
    }
    const QString title = QCoreApplication::applicationName();
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(message.utf16()),
                reinterpret_cast<const wchar_t*>(title.utf16()),
                MB_OK | MB_ICONERROR | MB_TOPMOST | MB_SETFOREGROUND);
}

} // namespace varnholt
