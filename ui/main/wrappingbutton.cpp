#include "wrappingbutton.h"

#include "ui/shared/captionlayout.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <cmath>

namespace varnholt {
namespace {

struct Elements {
    QStyle::PrimitiveElement indicator;
    QStyle::SubElement indicatorRect;
};

constexpr Elements elementsOf(const QCheckBox*) {
    return {QStyle::PE_IndicatorCheckBox, QStyle::SE_CheckBoxIndicator};
}

constexpr Elements elementsOf(const QRadioButton*) {
    return {QStyle::PE_IndicatorRadioButton, QStyle::SE_RadioButtonIndicator};
}

// The classic Windows control starts its caption after its 13-pixel indicator and a 4-pixel gap,
// and the design's boxes are measured for that: with the wider gap of Qt's styles the longest
// option captions would run into the next option.
constexpr int captionIndentPixels = 13 + 4;

} // namespace

template <typename Button> void WrappingButton<Button>::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    this->initStyleOption(&option);
    const Elements elements = elementsOf(static_cast<const Button*>(this));

    QStyleOptionButton indicator = option;
    indicator.rect = this->style()->subElementRect(elements.indicatorRect, &option, this);
    painter.drawPrimitive(elements.indicator, indicator);

    const QRect box = captionRect(*this, m_scale);
    const qreal ratio = this->devicePixelRatioF();
    const CaptionLayout caption(this->text(), this->font(), box.width(), box.height(), ratio);
    const QPointF topLeft(box.left(), captionTop(box, caption, ratio));
    painter.setPen(option.palette.color(QPalette::WindowText));
    caption.draw(painter, topLeft);

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = QRectF(topLeft, QSizeF(caption.widestLine(), caption.height()))
                         .toAlignedRect()
                         .adjusted(-1, 0, 1, 0)
                         .intersected(this->rect());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

template class WrappingButton<QCheckBox>;
template class WrappingButton<QRadioButton>;

QRect captionRect(const QWidget& button, double scale) {
    return button.rect().adjusted(int(std::lround(captionIndentPixels * scale)), 0, 0, 0);
}

qreal captionTop(const QRect& box, const CaptionLayout& caption, qreal devicePixelRatio) {
    const qreal centred = box.top() + (box.height() - caption.height()) / 2;
    return std::round(centred * devicePixelRatio) / devicePixelRatio;
}

} // namespace varnholt
