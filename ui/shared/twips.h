#pragma once

#include <QRect>

#include <cmath>

namespace varnholt {

// The windows are designed in twips; Qt positions in device-independent pixels, 96 to the
// logical inch, so one pixel is 15 twips at any screen scale.
inline constexpr double twipsPerPixel = 15.0;

struct TwipsBox {
    int left;
    int top;
    int width;
    int height;
};

// A window shown smaller than designed (to fit a small screen) lays out its twips at its scale.
inline int toPixels(int twips, double scale = 1.0) {
    return static_cast<int>(std::lround(twips * scale / twipsPerPixel));
}

inline QRect toPixels(const TwipsBox& box, double scale = 1.0) {
    return {toPixels(box.left, scale), toPixels(box.top, scale), toPixels(box.width, scale),
            toPixels(box.height, scale)};
}

} // namespace varnholt
