#include "taskbar.h"

#include <QWidget>

#include <windows.h>
// The window subclassing calls; they need the types of windows.h first.
#include <commctrl.h>

namespace varnholt {
namespace {

// Windows lists an unowned top-level window in the task bar; a window owned by a hidden window
// is left out, and keeps its normal title bar. One hidden owner serves every window of the run.
HWND hiddenOwner() {
    static const HWND owner = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr,
                                              nullptr, GetModuleHandleA(nullptr), nullptr);
    return owner;
}

// Qt sets the owner to the window's transient parent (none here) each time it shows the window,
// just before ShowWindow. WM_SHOWWINDOW comes after that and before the window is visible, when
// the task bar (or Wine's X11 driver) looks at the owner: the owner is set again there.
LRESULT CALLBACK ownOnShow(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR owner) {
    if (message == WM_SHOWWINDOW && wParam)
        SetWindowLongPtrA(window, GWLP_HWNDPARENT, static_cast<LONG_PTR>(owner));
    else if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, ownOnShow, 1);
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace

void keepOffTaskBar(QWidget& window) {
    const auto handle = reinterpret_cast<HWND>(window.winId());
    SetWindowSubclass(handle, ownOnShow, 1, reinterpret_cast<DWORD_PTR>(hiddenOwner()));
}

} // namespace varnholt
