/*
 * Mounts a small tmpfs for a test and detaches it on destruction, after first giving the process a
 * mount namespace of its own. A step that fails leaves its reason in whyNone().
 */
#include "scratchmount.h"

#include <QByteArray>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>

namespace varnholt::testsupport {
namespace {

QString lastError(const char* step) {
    return QStringLiteral("%1: %2").arg(QLatin1String(step),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}

// Once for the program: its later mounts are seen by it alone.
bool ownMountNamespace() {
    // Private propagation, set recursively from the root, keeps later mounts from reaching the
    // parent namespace.
    static const bool own =
        unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return own;
}

} // namespace

ScratchMount::ScratchMount(const QString& folder, int kilobytes, bool readOnly,
                           void (*prepare)(const QString&))
    : m_folder(folder) {
    if (!ownMountNamespace()) {
        m_whyNone = lastError("a mount namespace of its own, which needs root");
        return;
    }
    const QByteArray path = folder.toLocal8Bit();
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
    if (mount("varnholt-test", path.constData(), "tmpfs", 0, options.constData()) != 0) {
        m_whyNone = lastError("mount");
        return;
    }
    // Set before the remount, so the destructor unmounts even where that fails.
    m_mounted = true;
    if (prepare)
        prepare(folder);
    // Comes after prepare, which could not write to a read-only mount.
    if (readOnly &&
        mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_RDONLY, options.constData()) != 0)
        m_whyNone = lastError("read-only remount");
}

ScratchMount::~ScratchMount() {
    // Detaching works even while files there are still open.
    if (m_mounted)
        umount2(m_folder.toLocal8Bit().constData(), MNT_DETACH);
}

} // namespace varnholt::testsupport
