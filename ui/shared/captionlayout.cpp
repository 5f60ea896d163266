#include "captionlayout.h"

#include <QFontInfo>
#include <QPainter>

namespace varnholt {
namespace {

// Share of the ideographic em box above the baseline in the CJK faces.
constexpr qreal emBoxAscent = 0.88;

} // namespace

CaptionLayout::CaptionLayout(const QString& text, const QFont& font, qreal width)
    : m_layout(text, font)
    , m_width(width)
    , m_em(QFontInfo(font).pixelSize()) {
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout.setTextOption(option);
    m_layout.beginLayout();
    for (int n = 0;; ++n) {
        QTextLine line = m_layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, n * m_em + emBoxAscent * m_em - line.ascent()));
    }
    m_layout.endLayout();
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
