#pragma once

#include <optional>

class QString;

namespace varnholt {

// Answers --version, --help and a command line that the program does not understand, before
// any window exists, so that they need no display; Qt's own options (-platform, -style,
// -session, ...) are left for the toolkit. The exit code where the command line was answered;
// nothing where the program is to start its window.
std::optional<int> answerCommandLine(int argc, char* argv[]);

// Shows a message about the command line: on standard error, or where a program started from
// Windows' desktop has none, in a message box, as Qt shows --help there.
void showCommandLineError(const QString& message);

} // namespace varnholt
