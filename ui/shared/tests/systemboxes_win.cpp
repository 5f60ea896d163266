#include "systemboxes.h"

#include <cstdio>
#include <windows.h>

namespace varnholt::testsupport {
namespace {

// The window class of the system's dialogs, message boxes among them; Qt's own are not of it.
constexpr char dialogClass[] = "#32770";
// The control that holds a message box's text.
constexpr int messageTextId = 0xFFFF;

LRESULT CALLBACK endOnMessageBox(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        const auto window = reinterpret_cast<HWND>(wParam);
        char className[16] = {};
        GetClassNameA(window, className, sizeof className);
        if (lstrcmpA(className, dialogClass) == 0) {
            char title[256] = {};
            char text[2048] = {};
            GetWindowTextA(window, title, sizeof title);
            GetDlgItemTextA(window, messageTextId, text, sizeof text);
            std::fprintf(stderr, "A system message box appeared, so the test ends: %s: %s\n", title,
                         text);
            std::fflush(stderr);
            TerminateProcess(GetCurrentProcess(), 3);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

void failOnSystemMessageBoxes() {
    SetWindowsHookExA(WH_CBT, endOnMessageBox, nullptr, GetCurrentThreadId());
}

} // namespace varnholt::testsupport
