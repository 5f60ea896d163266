#pragma once

#include <QString>
#include <QStringList>

namespace varnholt {

// A file name that every system takes, made of parts joined by "-", the empty ones left out, and
// an extension such as ".pdf". In each part, what Windows forbids in a name becomes "_": the
// characters \ / : * ? " < > | and control characters, trailing dots and blanks, and a name that
// it reserves (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, with or without an extension).
// A part longer than 60 characters is cut to 60.
QString safeFileName(const QStringList& parts, const QString& extension);

} // namespace varnholt
