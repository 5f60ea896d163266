#pragma once

#include <QString>

#include <optional>
#include <variant>

namespace varnholt {

// The command line is read in two steps, so that Qt takes its own options (-platform, -style,
// -name, --reverse, ...) with their values before the program reads what is left.
//
// First, before any window exists and without a display: --version and --help are answered;
// where there is no display to start on, anything else is refused too. The exit code where the
// command line was answered; nothing where the toolkit is to start.
std::optional<int> answerCommandLine(int argc, char* argv[]);
// Then, once QApplication has taken its options and their values, and its texts are loaded: what
// is left may be one design file to open. Its path (empty: none), or the exit code where what is
// left was refused.
std::variant<QString, int> designFileArgument();

// Whether the environment names a display to start on: on Linux DISPLAY or WAYLAND_DISPLAY,
// on Windows always.
bool hasDisplay();

// The program as the user starts it, for the usage lines: "varnholt", on Windows the file's
// name ("Varnholt.exe") without its folder.
QString programName();

// Shows text about the command line: on standard output, or standard error for an error; where a
// program started from Windows' desktop has neither, in a message box, as Qt shows --help there.
void showCommandLineText(const QString& text, bool error);

} // namespace varnholt
