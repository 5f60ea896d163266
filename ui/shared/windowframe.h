#pragma once

#include <QMargins>

class QWidget;

namespace varnholt {

// The frame, title bar included, that the window system draws around the top-level window, in
// the window's own pixels; known before the window is first shown where the window system can
// tell it, none where it cannot. Creates the native window.
QMargins expectedFrameMargins(QWidget& window);

} // namespace varnholt
