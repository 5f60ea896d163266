#include "commandline.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <windows.h>

namespace varnholt {

bool hasDisplay() {
    return true;
}

QString programName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

// A program of the Windows subsystem started from the desktop has no console to write to.
void showCommandLineText(const QString& text, bool error) {
    if (GetConsoleWindow()) {
        std::fputs(text.toLocal8Bit().constData(), error ? stderr : stdout);
        return;
    }
    const QString title = QCoreApplication::applicationName();
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.utf16()),
                reinterpret_cast<const wchar_t*>(title.utf16()),
                MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION) | MB_TOPMOST |
                    MB_SETFOREGROUND);
}

} // namespace varnholt
