#include "unitwrap.h"

#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace varnholt {
namespace {

// The units that the sheet and the note write; the longest first, so that L/(s·m) is not read
// as L.
const QString units = QStringLiteral("L/\\(s·m\\)|L/s|m/s|kPa/m|kPa|MPa|mm|m|%");

const QRegularExpression& spanPattern() {
    static const QRegularExpression pattern(
        QStringLiteral("(?<![A-Za-z0-9.])-?\\d+(?:\\.\\d+)?(?:e[-+]?\\d+)? ?(?:%1)(?![A-Za-z])"
                       "|(?<![A-Za-z])(?:L/\\(s·m\\)|L/s|m/s|kPa/m)(?![A-Za-z])")
            .arg(units));
    return pattern;
}

// The stretch that a line starting at `position` would cut, where it starts after `lineStart`.
const UnitSpan* cutSpan(const QList<UnitSpan>& spans, qsizetype lineStart, qsizetype position) {
    for (const UnitSpan& span : spans) {
        if (span.start > lineStart && span.start < position && position < span.end)
            return &span;
    }
    return nullptr;
}

// Moves one break of the block, the first that cuts a stretch; false where none does.
bool moveFirstCut(QTextDocument& document, const QTextBlock& block) {
    document.documentLayout()->blockBoundingRect(block); // lays the block out
    const QTextLayout* layout = block.layout();
    // A line of its own breaks nothing; most of a sheet's blocks are one.
    if (!layout || layout->lineCount() < 2)
        return false;
    const QList<UnitSpan> spans = unitSpans(block.text());
    for (int i = 1; i < layout->lineCount(); ++i) {
        const qsizetype previous = layout->lineAt(i - 1).textStart();
        if (const UnitSpan* span = cutSpan(spans, previous, layout->lineAt(i).textStart())) {
            QTextCursor cursor(block);
            cursor.setPosition(block.position() + int(span->start));
            cursor.insertText(QString(QChar::LineSeparator));
            return true;
        }
    }
    return false;
}

void keepBlockUnitsWhole(QTextDocument& document, const QTextBlock& block) {
    // Each move pushes the rest of the block on, so it is laid out again.
    while (moveFirstCut(document, block)) {
    }
}

} // namespace

QList<UnitSpan> unitSpans(const QString& text) {
    QList<UnitSpan> spans;
    for (const QRegularExpressionMatch& match : spanPattern().globalMatch(text))
        spans.push_back({match.capturedStart(), match.capturedEnd()});
    return spans;
}

void keepUnitsWhole(QTextDocument& document) {
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        keepBlockUnitsWhole(document, block);
    document.setUndoRedoEnabled(undo);
}

void keepUnitsWhole(QTextDocument& document, const QTextBlock& block) {
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    keepBlockUnitsWhole(document, block);
    document.setUndoRedoEnabled(undo);
}

QString wrapKeepingUnits(const QString& text, const QFont& font, int width) {
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        const QList<UnitSpan> spans = unitSpans(paragraph);
        qsizetype start = 0;
        do {
            QTextLayout layout(paragraph.mid(start), font);
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            line.setLineWidth(width);
            layout.endLayout();
            qsizetype end = start + std::max(1, line.textLength());
            if (const UnitSpan* span = cutSpan(spans, start, end))
                end = span->start;
            lines << paragraph.mid(start, end - start);
            start = end;
        } while (start < paragraph.size());
    }
    return lines.join(u'\n');
}

} // namespace varnholt
