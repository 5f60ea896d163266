#include "sheetface.h"

#include <QFontDatabase>
#include <QRawFont>

#include <vector>

namespace varnholt {

bool keepsItsText(const QRawFont& face, const QString& text) {
    if (!face.isValid())
        return false;
    // Every character of the Basic Multilingual Plane, once, to find each glyph's lowest one.
    QString everyCharacter;
    everyCharacter.reserve(0xFFFF);
    for (char16_t c = 0x21; c < 0xFFFF; ++c) {
        if (!QChar::isSurrogate(c))
            everyCharacter += QChar(c);
    }
    const QList<quint32> glyphs = face.glyphIndexesForString(everyCharacter);
    std::vector<char16_t> lowest;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const quint32 glyph = glyphs[i];
        if (glyph >= lowest.size())
            lowest.resize(glyph + 1, 0);
        if (glyph != 0 && lowest[glyph] == 0)
            lowest[glyph] = everyCharacter[i].unicode();
    }
    for (const QChar c : text) {
        if (c.isSpace() || c.isSurrogate())
            continue;
        const QList<quint32> own = face.glyphIndexesForString(QString(c));
        if (own.isEmpty() || own[0] == 0 || lowest[own[0]] != c.unicode())
            return false;
    }
    return true;
}

QFont sheetFace(const QString& text, const QStringList& faces) {
    QStringList installed;
    for (const QString& face : faces) {
        if (QFontDatabase::hasFamily(face))
            installed << face;
    }
    QFont font;
    font.setPointSizeF(10.5);
    for (const QString& face : installed) {
        font.setFamilies({face});
        if (keepsItsText(QRawFont::fromFont(font), text))
            return font;
    }
    font.setFamilies(installed.isEmpty() ? faces : installed.mid(0, 1));
    return font;
}

QStringList songFaces() {
    return {QStringLiteral("宋体"),
            QStringLiteral("SimSun"),
            QStringLiteral("AR PL UMing CN"),
            QStringLiteral("AR PL UMing TW"),
            QStringLiteral("WenQuanYi Zen Hei"),
            QStringLiteral("Noto Serif CJK SC")};
}

} // namespace varnholt
