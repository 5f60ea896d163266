#include "wrappingbutton.h"

#include "ui/shared/captionlayout.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace varnholt {
namespace {

struct Elements {
    QStyle::PrimitiveElement indicator;
    QStyle::SubElement indicatorRect;
    QStyle::SubElement contentsRect;
};

constexpr Elements elementsOf(const QCheckBox*) {
    return {QStyle::PE_IndicatorCheckBox, QStyle::SE_CheckBoxIndicator,
            QStyle::SE_CheckBoxContents};
}

constexpr Elements elementsOf(const QRadioButton*) {
    return {QStyle::PE_IndicatorRadioButton, QStyle::SE_RadioButtonIndicator,
            QStyle::SE_RadioButtonContents};
}

// initStyleOption is protected in the buttons; a subclass may call it.
template <typename Button> struct OptionReader : Button {
    static QStyleOptionButton read(const Button& button) {
        QStyleOptionButton option;
        (button.*(&OptionReader::initStyleOption))(&option);
        return option;
    }
};

template <typename Button>
QRect contentsRect(const Button& button, const QStyleOptionButton& option) {
    return button.style()->subElementRect(elementsOf(&button).contentsRect, &option, &button);
}

} // namespace

template <typename Button> void WrappingButton<Button>::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option = OptionReader<Button>::read(*this);
    const Elements elements = elementsOf(static_cast<const Button*>(this));

    QStyleOptionButton indicator = option;
    indicator.rect = this->style()->subElementRect(elements.indicatorRect, &option, this);
    painter.drawPrimitive(elements.indicator, indicator);

    const QRect box = contentsRect(*this, option);
    const CaptionLayout caption(this->text(), this->font(), box.width());
    const QPointF topLeft(box.left(), box.top() + (box.height() - caption.height()) / 2);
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

QRect captionRect(const QCheckBox& button) {
    return contentsRect(button, OptionReader<QCheckBox>::read(button));
}

QRect captionRect(const QRadioButton& button) {
    return contentsRect(button, OptionReader<QRadioButton>::read(button));
}

} // namespace varnholt
