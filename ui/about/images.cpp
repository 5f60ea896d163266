/*
 * Makes pixmaps from the two XPM pictures compiled into the program.
 */
#include "images.h"

namespace {
#include "images/background.xpm"
#include "images/varnholt.xpm"
} // namespace

namespace varnholt {

QPixmap applicationIcon() {
    return QPixmap(varnholt_icon);
}

QPixmap backgroundPicture() {
    return QPixmap(background);
}

} // namespace varnholt
