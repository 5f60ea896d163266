#pragma once

#include <QCheckBox>
#include <QRadioButton>

namespace varnholt {

// A check box or option whose caption wraps inside its box instead of being clipped, and whose
// whole box answers the mouse.
template <typename Button> class WrappingButton : public Button {
public:
    using Button::Button;

    // The scale of a window shown smaller than designed; its indicator takes it from the style.
    void setLayoutScale(double scale) { m_scale = scale; }
    double layoutScale() const { return m_scale; }

protected:
    bool hitButton(const QPoint& position) const override {
        return this->rect().contains(position);
    }
    void paintEvent(QPaintEvent* event) override;

private:
    double m_scale = 1.0;
};

using WrappingCheckBox = WrappingButton<QCheckBox>;
using WrappingRadioButton = WrappingButton<QRadioButton>;

class CaptionLayout;

// Where the caption of such a button goes: the box right of its indicator, in a window laid out
// at `scale`.
QRect captionRect(const QWidget& button, double scale = 1.0);
// The top of the caption's first line in that box: centred, on a whole pixel of the screen.
qreal captionTop(const QRect& box, const CaptionLayout& caption, qreal devicePixelRatio);

} // namespace varnholt
