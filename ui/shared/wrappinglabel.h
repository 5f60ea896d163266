#pragma once

#include <QLabel>

namespace varnholt {

// A label whose text wraps to its width, its lines as far apart as its height allows (see
// CaptionLayout); Qt's own CJK line spacing would not let the texts fit their boxes.
class WrappingLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace varnholt
