#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace varnholt::testsupport {

// A line that ends inside a unit, or between a number and the unit that the next line starts
// with; empty where there is none.
inline QString brokenUnit(const QStringList& lines) {
    static const QRegularExpression insideAUnit(QStringLiteral("(L/|L/\\(s·?m?|kPa/|m/)$"));
    static const QRegularExpression endsInANumber(QStringLiteral("\\d$"));
    static const QRegularExpression startsWithAUnit(
        QStringLiteral("^(L/|L\\b|m/s|kPa|MPa|mm\\b|m\\b|%|s\\b|s·m\\)|\\(s·m\\))"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        const QString next = i + 1 < lines.size() ? lines[i + 1].trimmed() : QString();
        if (line.contains(insideAUnit) ||
            (line.contains(endsInANumber) && next.contains(startsWithAUnit)))
            return line + u'|' + next;
    }
    return {};
}

} // namespace varnholt::testsupport
