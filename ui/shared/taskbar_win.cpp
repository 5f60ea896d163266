#include "taskbar.h"

#include <QWidget>

#include <windows.h>

namespace varnholt {
namespace {

// Windows lists an unowned top-level window in the task bar; a window owned by a hidden window
// is left out, and keeps its normal title bar. One hidden owner serves every window of the run.
HWND hiddenOwner() {
    static const HWND owner = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr,
                                              nullptr, GetModuleHandleA(nullptr), nullptr);
    return owner;
}

// Where the window's own procedure is kept while ours stands in front of it.
constexpr char ownProcedure[] = "Varnholt.OwnWindowProcedure";

// Qt sets the owner to the window's transient parent (none here) each time it shows the window,
// just before ShowWindow. WM_SHOWWINDOW comes after that and before the window is visible, when
// the task bar (or Wine's X11 driver) looks at the owner: the owner is set again there.
LRESULT CALLBACK ownOnShow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto own = reinterpret_cast<WNDPROC>(GetPropA(window, ownProcedure));
    if (message == WM_SHOWWINDOW && wParam) {
        SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(hiddenOwner()));
    } else if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
        RemovePropA(window, ownProcedure);
    }
    return CallWindowProcW(own, window, message, wParam, lParam);
}

} // namespace

// Subclassed by hand rather than with the common controls' SetWindowSubclass: loading
// comctl32.dll alone, which registers all its window classes, took a twentieth of the start.
void keepOffTaskBar(QWidget& window) {
    const auto handle = reinterpret_cast<HWND>(window.winId());
    SetPropA(handle, ownProcedure,
             reinterpret_cast<HANDLE>(GetWindowLongPtrW(handle, GWLP_WNDPROC)));
    SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ownOnShow));
}

} // namespace varnholt
