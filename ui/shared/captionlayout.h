#pragma once

#include <QTextLayout>

class QPainter;

namespace varnholt {

// A caption broken into as many lines as its width needs. The lines stand as far apart as the
// face's own line spacing asks where they fit the box's height so; else at the largest pitch that
// fits, and never closer than one em, as a Song face sets them: Qt's default line height for the
// CJK faces (about 1.4 em) would not let two lines of a fixture name fit a 25-pixel box, and one
// em makes their ink touch. Pitch and baselines fall on whole pixels of the screen (of the given
// device pixel ratio), so that every line pair gets the same gap at fractional scales too.
class CaptionLayout {
public:
    CaptionLayout(const QString& text, const QFont& font, qreal width, qreal height,
                  qreal devicePixelRatio);

    int lineCount() const { return m_layout.lineCount(); }
    // From the top of one line's em box to the next one's.
    qreal pitch() const { return m_pitch; }
    qreal em() const { return m_em; }
    // From the top of the first line's em box to the bottom of the last one's.
    qreal height() const { return lineCount() == 0 ? 0 : m_em + m_pitch * (lineCount() - 1); }
    // The baseline of line n, from the top of the caption.
    qreal baseline(int n) const;
    qreal widestLine() const;
    // Every character placed and no line wider than the width: nothing clipped or elided.
    bool fitsWidth() const;
    void draw(QPainter& painter, const QPointF& topLeft) const;

private:
    QTextLayout m_layout;
    qreal m_width;
    qreal m_em;
    qreal m_ratio;
    qreal m_pitch;
};

} // namespace varnholt
