/*
 * Holds nothing and only gives the reason, on which a test skips.
 */
#include "heldfile.h"

namespace varnholt::testsupport {

HeldFile::HeldFile(const QString&)
    : m_whyNone(QStringLiteral("only Windows holds a file open against its replacement")) {}

HeldFile::~HeldFile() = default;

} // namespace varnholt::testsupport
