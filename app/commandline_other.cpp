#include "commandline.h"

#include <QString>

#include <cstdio>

namespace varnholt {

void showCommandLineError(const QString& message) {
    std::fputs(message.toLocal8Bit().constData(), stderr);
}

} // namespace varnholt
