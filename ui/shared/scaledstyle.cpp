#include "scaledstyle.h"

#include <QApplication>
#include <QStyleFactory>

#include <cmath>

namespace varnholt {

// A style of its own, which the proxy owns; the application's may change or go.
ScaledStyle::ScaledStyle(double scale)
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
    , m_scale(scale) {}

int ScaledStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const {
    const int pixels = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return static_cast<int>(std::lround(pixels * m_scale));
    default:
        return pixels;
    }
}

} // namespace varnholt
