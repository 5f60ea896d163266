#pragma once

#include <QLabel>

namespace varnholt {

// A label whose text wraps to its width with lines one em apart, as the designed windows set
// them; Qt's wider CJK line spacing would not let the texts fit their boxes.
class WrappingLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace varnholt
