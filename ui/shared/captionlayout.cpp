#include "captionlayout.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <vector>

namespace varnholt {
namespace {

// Share of the ideographic em box above the baseline in the CJK faces.
constexpr qreal emBoxAscent = 0.88;

// In device pixels.
qreal linePitch(const QFont& font, qreal em, int lines, qreal height, qreal ratio) {
    const qreal faceSpacing = std::round(QFontMetricsF(font).lineSpacing() * ratio);
    const qreal least = std::ceil(em * ratio);
    if (lines < 2)
        return qMax(least, faceSpacing);
    const qreal fitting = std::floor((height * ratio - em * ratio) / (lines - 1));
    return qMax(least, qMin(faceSpacing, fitting));
}

} // namespace

CaptionLayout::CaptionLayout(const QString& text, const QFont& font, qreal width, qreal height,
                             qreal devicePixelRatio)
    : m_layout(text, font)
    , m_width(width)
    , m_em(QFontInfo(font).pixelSize())
    , m_ratio(devicePixelRatio) {
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout.setTextOption(option);
    m_layout.beginLayout();
    std::vector<QTextLine> lines;
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(width);
        lines.push_back(line);
    }
    m_pitch = linePitch(font, m_em, static_cast<int>(lines.size()), height, m_ratio) / m_ratio;
    for (std::size_t n = 0; n < lines.size(); ++n)
        lines[n].setPosition(QPointF(0, baseline(static_cast<int>(n)) - lines[n].ascent()));
    m_layout.endLayout();
}

qreal CaptionLayout::baseline(int n) const {
    return n * m_pitch + std::round(emBoxAscent * m_em * m_ratio) / m_ratio;
}

qreal CaptionLayout::widestLine() const {
    qreal widest = 0;
    for (int n = 0; n < m_layout.lineCount(); ++n)
        widest = qMax(widest, m_layout.lineAt(n).naturalTextWidth());
    return widest;
}

bool CaptionLayout::fitsWidth() const {
    int placed = 0;
    for (int n = 0; n < m_layout.lineCount(); ++n)
        placed += m_layout.lineAt(n).textLength();
    return placed == m_layout.text().size() && widestLine() <= m_width;
}

void CaptionLayout::draw(QPainter& painter, const QPointF& topLeft) const {
    m_layout.draw(&painter, topLeft);
}

} // namespace varnholt
