#pragma once

#include <QFont>
#include <QList>
#include <QString>

class QTextBlock;
class QTextDocument;

namespace varnholt {

// A stretch of text that a line must not break: a number with its unit (6.23 L/s, 6 m, 50 %),
// or a unit of more than one part on its own (L/s, L/(s·m), kPa/m).
struct UnitSpan {
    qsizetype start;
    qsizetype end; // past its last character
};
QList<UnitSpan> unitSpans(const QString& text);

// Where a line of the document, as it is laid out for its width, would start inside such a
// stretch, the line ends before the stretch instead. The text keeps its characters: the break
// is the layout's, a line separator that the PDF, its search and toPlainText() read as a line end.
void keepUnitsWhole(QTextDocument& document);
// The same for one block of it.
void keepUnitsWhole(QTextDocument& document, const QTextBlock& block);

// The text as lines of at most `width` pixels in `font`, broken where a QLabel would break it
// but never inside such a stretch; its own line ends stay.
QString wrapKeepingUnits(const QString& text, const QFont& font, int width);

} // namespace varnholt
