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

bool ownsEveryGlyph(const QRawFont& face, const std::vector<char16_t>& owners, const QString& text,
                    bool drawnOnly = false) {
    for (const QChar c : text) {
        if (c.isSpace() || c.isSurrogate())
            continue;
        const QList<quint32> own = face.glyphIndexesForString(QString(c));
        const bool drawn = !own.isEmpty() && own[0] != 0;
        if (drawnOnly && !drawn)
            continue;
        if (!drawn || owners[own[0]] != c.unicode())
            return false;
    }
    return true;
}

// The characters that a face leaves to the next family in the list.
QString notDrawnBy(const QRawFont& face, const QString& text) {
    QString rest;
    for (const QChar c : text) {
        const QList<quint32> glyph = face.glyphIndexesForString(QString(c));
        if (glyph.isEmpty() || glyph[0] == 0)
            rest += c;
    }
    return rest;
}

// Each character of the text once: a sheet's text runs to megabytes, of a few hundred characters.
QString distinctCharacters(const QString& text) {
    std::vector<bool> seen(0x10000, false);
    QString distinct;
    for (const QChar c : text) {
        if (!seen[c.unicode()]) {
            seen[c.unicode()] = true;
            distinct += c;
        }
    }
    return distinct;
}

} // namespace

bool keepsItsText(const QRawFont& face, const QString& text) {
    return face.isValid() && ownsEveryGlyph(face, glyphOwners(face), text);
}

std::vector<SheetFaceChooser::Face> SheetFaceChooser::installed(const QStringList& faces) {
    std::vector<Face> found;
    QFont font;
    font.setPointSizeF(10.5);
    for (const QString& face : faces) {
        if (QFontDatabase::hasFamily(face)) {
            font.setFamilies({face});
            found.push_back({font, {}});
        }
    }
    return found;
}

SheetFaceChooser::SheetFaceChooser(const QStringList& songFaces, const QStringList& serifFaces)
    : m_song(installed(songFaces))
    , m_serif(installed(serifFaces)) {
    m_fallback.setPointSizeF(10.5);
    m_fallback.setFamilies(m_song.empty() ? songFaces : m_song.front().font.families());
}

SheetFaceChooser::Face* SheetFaceChooser::firstKeeping(std::vector<Face>& faces,
                                                       const QString& text, bool drawnOnly) {
    for (Face& face : faces) {
        const QRawFont raw = QRawFont::fromFont(face.font);
        if (!raw.isValid())
            continue;
        if (face.glyphOwners.empty())
            face.glyphOwners = glyphOwners(raw);
        if (ownsEveryGlyph(raw, face.glyphOwners, text, drawnOnly))
            return &face;
    }
    return nullptr;
}

// The serif face first: each character is set in the first family that draws it, so the Song
// face need keep only what the serif face leaves (a minus sign that AR PL UMing lacks, say).
QFont SheetFaceChooser::faceFor(const QString& whole) {
    const QString text = distinctCharacters(whole);
    const Face* serif = firstKeeping(m_serif, text, true);
    const QString rest = serif ? notDrawnBy(QRawFont::fromFont(serif->font), text) : text;
    const Face* song = firstKeeping(m_song, rest, false);
    QFont font = song ? song->font : m_fallback;
    if (serif)
        font.setFamilies(serif->font.families() + font.families());
    return font;
}

QFont sheetFace(const QString& text, const QStringList& songFaces, const QStringList& serifFaces) {
    return SheetFaceChooser(songFaces, serifFaces).faceFor(text);
}

QStringList songFaces() {
    return {QStringLiteral("宋体"),
            QStringLiteral("SimSun"),
            QStringLiteral("AR PL UMing CN"),
            QStringLiteral("AR PL UMing TW"),
            QStringLiteral("WenQuanYi Zen Hei"),
            QStringLiteral("Noto Serif CJK SC")};
}

QStringList serifFaces() {
    return {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")};
}

} // namespace varnholt
