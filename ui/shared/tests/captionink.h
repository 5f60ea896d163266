#pragma once

// What the eye sees of a wrapped caption: the ink of its lines in the widget as painted, at the
// screen's own scale.
#include "ui/shared/captionlayout.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <map>

namespace varnholt::testsupport {

struct CaptionInk {
    bool found = false;
    // The fewest rows of background, in device pixels, between one line's ink and the next's;
    // -1 for a caption of one line.
    int narrowestLineGap = -1;
    // Where the rightmost ink column ends, in the widget's own pixels.
    qreal inkRight = 0;
};

// The widget painted, and the ink of the caption that it lays out in box with its first line's
// em box at captionTop (both in the widget's own pixels).
inline CaptionInk measureCaptionInk(QWidget& widget, const QRect& box, const CaptionLayout& caption,
                                    qreal captionTop) {
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal scale = image.devicePixelRatio();
    const QRect area(
        QPoint(int(std::floor(box.left() * scale)), int(std::floor(box.top() * scale))),
        QPoint(int(std::ceil((box.right() + 1) * scale)) - 1,
               int(std::ceil((box.bottom() + 1) * scale)) - 1));
    const QRect pixels = area.intersected(image.rect());

    // The background is the commonest colour of the box.
    std::map<QRgb, int> counts;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            ++counts[image.pixel(x, y)];
    const int background =
        qGray(std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                  return a.second < b.second;
              })->first);
    // Ink: at least half as far from the background as the text's strongest pixel, so that the
    // grey text of a disabled control counts as well as black; fainter pixels are the smoothing
    // of stroke edges.
    int strongest = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            strongest = std::max(strongest, std::abs(qGray(image.pixel(x, y)) - background));
    const int threshold = std::max(16, strongest / 2);
    const auto isInk = [&](int x, int y) {
        return std::abs(qGray(image.pixel(x, y)) - background) >= threshold;
    };
    const auto rowHasInk = [&](int y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            if (isInk(x, y))
                return true;
        return false;
    };

    CaptionInk ink;
    for (int x = pixels.right(); x >= pixels.left() && !ink.found; --x) {
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            if (isInk(x, y)) {
                ink.found = true;
                ink.inkRight = (x + 1) / scale;
                break;
            }
        }
    }
    // Between one baseline and the middle of the next line's em box lie the first line's
    // descenders, the gap, and the next line's upper strokes.
    for (int n = 0; n + 1 < caption.lineCount(); ++n) {
        const int from = int(std::ceil((captionTop + caption.baseline(n)) * scale));
        const int to =
            int(std::floor((captionTop + caption.baseline(n + 1) - caption.em() / 2) * scale));
        int longest = 0;
        int run = 0;
        for (int y = std::max(from, pixels.top()); y <= std::min(to, pixels.bottom()); ++y) {
            run = rowHasInk(y) ? 0 : run + 1;
            longest = std::max(longest, run);
        }
        ink.narrowestLineGap = n == 0 ? longest : std::min(ink.narrowestLineGap, longest);
    }
    return ink;
}

} // namespace varnholt::testsupport
