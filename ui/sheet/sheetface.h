#pragma once

#include <QFont>
#include <QStringList>

class QRawFont;

namespace varnholt {

// Whether a PDF set in this face gives back the text it was set from. A PDF writer names each
// glyph's character by the font's own table, which gives a glyph shared by two characters the
// lower one: 衣 comes back as the Kangxi radical ⾐ where a face draws both with one glyph. So
// every character must have a glyph of its own, not one that a lower code point also maps to.
bool keepsItsText(const QRawFont& face, const QString& text);

// The face of a calculation sheet: a Song face, the first of `faces` that is installed and keeps
// the text, or the first installed where none does.
QFont sheetFace(const QString& text, const QStringList& faces);

// The Song faces to try: 宋体 on Windows, AR PL UMing elsewhere.
QStringList songFaces();

} // namespace varnholt
