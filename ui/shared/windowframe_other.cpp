#include "windowframe.h"

#include <QWidget>
#include <QWindow>

namespace varnholt {

// On Windows the frame follows from the window's style, which is set when the window is created.
QMargins expectedFrameMargins(QWidget& window) {
    window.winId();
    return window.windowHandle()->frameMargins();
}

} // namespace varnholt
