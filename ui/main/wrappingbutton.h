#pragma once

#include <QCheckBox>
#include <QRadioButton>

namespace varnholt {

// A check box or option whose caption wraps inside its box instead of being clipped, and whose
// whole box answers the mouse.
template <typename Button> class WrappingButton : public Button {
public:
    using Button::Button;

protected:
    bool hitButton(const QPoint& position) const override {
        return this->rect().contains(position);
    }
    void paintEvent(QPaintEvent* event) override;
};

using WrappingCheckBox = WrappingButton<QCheckBox>;
using WrappingRadioButton = WrappingButton<QRadioButton>;

class CaptionLayout;

// Where the caption of such a button goes: the box right of its indicator.
QRect captionRect(const QWidget& button);
// The top of the caption's first line in that box: centred, on a whole pixel of the screen.
qreal captionTop(const QRect& box, const CaptionLayout& caption, qreal devicePixelRatio);

} // namespace varnholt
