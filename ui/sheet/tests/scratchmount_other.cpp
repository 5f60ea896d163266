/*
 * Mounts nothing and leaves the folder as it is, giving only the reason to skip.
 */
#include "scratchmount.h"

namespace varnholt::testsupport {

ScratchMount::ScratchMount(const QString& folder, int, bool, void (*)(const QString&))
    : m_folder(folder)
    , m_whyNone(QStringLiteral("a file system of its own needs Linux")) {}

ScratchMount::~ScratchMount() = default;

} // namespace varnholt::testsupport
