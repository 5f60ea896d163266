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

inline int toPixels(int twips) {
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

inline QRect toPixels(const TwipsBox& box) {
    return {toPixels(box.left), toPixels(box.top), toPixels(box.width), toPixels(box.height)};
}

} // namespace varnholt
