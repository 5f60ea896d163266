#pragma once

namespace varnholt::testsupport {

// A test program must never wait for a click that nobody gives. On Windows, Qt shows a system
// message box when no platform plugin can be loaded (and a program without a console window, as
// under Wine, would wait there until killed): from this call on, such a box instead ends the
// program with exit code 3, its text on standard error. Elsewhere it does nothing.
#ifdef _WIN32
void failOnSystemMessageBoxes();
#else
inline void failOnSystemMessageBoxes() {}
#endif

} // namespace varnholt::testsupport
