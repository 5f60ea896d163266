#pragma once

#include <QProxyStyle>

namespace varnholt {

// The application's style with the indicators of check boxes and options at a window's scale,
// so that a window shown smaller keeps the design's proportions between box and caption.
class ScaledStyle : public QProxyStyle {
public:
    explicit ScaledStyle(double scale);

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;

private:
    double m_scale;
};

} // namespace varnholt
