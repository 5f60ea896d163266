#include "taskbar.h"

#include <QWidget>

#include <windows.h>

namespace varnholt {

// Windows lists an unowned top-level window in the task bar; a window owned by a hidden window
// is left out, and keeps its normal title bar.
void keepOffTaskBar(QWidget& window) {
    static const HWND hiddenOwner = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr,
                                                    nullptr, GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(reinterpret_cast<HWND>(window.winId()), GWLP_HWNDPARENT,
                      reinterpret_cast<LONG_PTR>(hiddenOwner));
}

} // namespace varnholt
