#include "filename.h"

#include <QRegularExpression>

namespace varnholt {
namespace {

constexpr qsizetype longestPart = 60;

bool reservedByWindows(const QString& part) {
    static const QRegularExpression reserved(
        QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return reserved.match(part).hasMatch();
}

QString safePart(QString part) {
    for (QChar& c : part) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("\\/:*?\"<>|").contains(c))
            c = u'_';
    }
    if (part.size() > longestPart)
        part.truncate(part[longestPart - 1].isHighSurrogate() ? longestPart - 1 : longestPart);
    for (qsizetype i = part.size() - 1; i >= 0 && (part[i] == u'.' || part[i].isSpace()); --i)
        part[i] = u'_';
    return reservedByWindows(part) ? QStringLiteral("_") : part;
}

} // namespace

QString safeFileName(const QStringList& parts, const QString& extension) {
    QStringList kept;
    for (const QString& part : parts) {
        if (!part.trimmed().isEmpty())
            kept << safePart(part);
    }
    return kept.join(u'-') + extension;
}

} // namespace varnholt
