#pragma once

#include <QFont>
#include <QStringList>

#include <vector>

class QRawFont;

namespace varnholt {

// Whether a PDF set in this face gives back the text it was set from. A PDF writer names each
// glyph's character by the font's own table, which gives a glyph shared by two characters the
// lower one: 衣 comes back as the Kangxi radical ⾐ where a face draws both with one glyph. So
// every character must have a glyph of its own, not one that a lower code point also maps to.
bool keepsItsText(const QRawFont& face, const QString& text);

// The face of a calculation sheet: a Song face, the first of `songFaces` that is installed and
// keeps the text, or the first installed where none does; its digits and Latin letters in the
// first of `serifFaces` that is installed and keeps the characters that it draws, where one is.
// Which character owns each glyph of a face is found once per face, by reading its whole table:
// a window keeps one chooser, so that a new text (a letter typed into the project name) costs
// only the look-up of its own characters.
class SheetFaceChooser {
public:
    explicit SheetFaceChooser(const QStringList& songFaces, const QStringList& serifFaces = {});

    QFont faceFor(const QString& text);

private:
    struct Face {
        QFont font;
        std::vector<char16_t> glyphOwners; // by glyph, its lowest character; read when first asked
    };
    static std::vector<Face> installed(const QStringList& faces);
    // The first face that keeps the text; with `drawnOnly`, the characters it has glyphs for.
    static Face* firstKeeping(std::vector<Face>& faces, const QString& text, bool drawnOnly);

    std::vector<Face> m_song;
    std::vector<Face> m_serif;
    QFont m_fallback;
};

// The same, once.
QFont sheetFace(const QString& text, const QStringList& songFaces,
                const QStringList& serifFaces = {});

// The Song faces to try: 宋体 on Windows, AR PL UMing elsewhere.
QStringList songFaces();

// The proportional serif faces of the sheet's digits and Latin letters: Times New Roman on
// Windows, Liberation Serif elsewhere.
QStringList serifFaces();

} // namespace varnholt
