#include "sheetface.h"

#include <QFontDatabase>
#include <QRawFont>

namespace varnholt {
namespace {

// Every character of the Basic Multilingual Plane, once, to find each glyph's lowest one.
std::vector<char16_t> glyphOwners(const QRawFont& face) {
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
    return lowest;
}

bool ownsEveryGlyph(const QRawFont& face, const std::vector<char16_t>& owners,
                    const QString& text) {
    for (const QChar c : text) {
        if (c.isSpace() || c.isSurrogate())
            continue;
        const QList<quint32> own = face.glyphIndexesForString(QString(c));
        if (own.isEmpty() || own[0] == 0 || owners[own[0]] != c.unicode())
            return false;
    }
    return true;
}

} // namespace

bool keepsItsText(const QRawFont& face, const QString& text) {
    return face.isValid() && ownsEveryGlyph(face, glyphOwners(face), text);
}

SheetFaceChooser::SheetFaceChooser(const QStringList& faces) {
    QFont font;
    font.setPointSizeF(10.5);
    QStringList installed;
    for (const QString& face : faces) {
        if (QFontDatabase::hasFamily(face)) {
            installed << face;
            font.setFamilies({face});
            m_installed.push_back({font, {}});
        }
    }
    font.setFamilies(installed.isEmpty() ? faces : installed.mid(0, 1));
    m_fallback = font;
}

QFont SheetFaceChooser::faceFor(const QString& text) {
    for (Face& face : m_installed) {
        const QRawFont raw = QRawFont::fromFont(face.font);
        if (!raw.isValid())
            continue;
        if (face.glyphOwners.empty())
            face.glyphOwners = glyphOwners(raw);
        if (ownsEveryGlyph(raw, face.glyphOwners, text))
            return face.font;
    }
    return m_fallback;
}

QFont sheetFace(const QString& text, const QStringList& faces) {
    return SheetFaceChooser(faces).faceFor(text);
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
