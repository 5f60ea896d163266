#pragma once

#include <QTextLayout>

class QPainter;

namespace varnholt {

// A caption broken into as many lines as its width needs, one em apart, as a Song face sets
// them. Qt's default line height for the CJK faces (about 1.4 em) would not let two lines of a
// fixture name fit a 25-pixel box.
class CaptionLayout {
public:
    CaptionLayout(const QString& text, const QFont& font, qreal width);

    int lineCount() const { return m_layout.lineCount(); }
    qreal height() const { return m_em * lineCount(); }
    qreal widestLine() const;
    // Every character placed and no line wider than the width: nothing clipped or elided.
    bool fitsWidth() const;
    void draw(QPainter& painter, const QPointF& topLeft) const;

private:
    QTextLayout m_layout;
    qreal m_width;
    qreal m_em;
};

} // namespace varnholt
