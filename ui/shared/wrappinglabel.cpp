/*
 * Paints the text through a CaptionLayout built afresh for each paint from the contents rectangle,
 * so QLabel's own text drawing is not used.
 */
#include "wrappinglabel.h"

#include "captionlayout.h"

#include <QPainter>

namespace varnholt {

void WrappingLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect box = contentsRect();
    const CaptionLayout text(this->text(), font(), box.width(), box.height(), devicePixelRatioF());
    painter.setPen(palette().color(foregroundRole()));
    text.draw(painter, box.topLeft());
}

} // namespace varnholt
