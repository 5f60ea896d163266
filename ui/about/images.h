#pragma once

#include <QPixmap>

namespace varnholt {

// The program's own pictures, compiled in: Qt reads XPM itself, so no image plugin is looked for
// at start-up.
QPixmap applicationIcon();   // 32 × 32, 16 colours
QPixmap backgroundPicture(); // 10 × 10, one transparent colour

} // namespace varnholt
