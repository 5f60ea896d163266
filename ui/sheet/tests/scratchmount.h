#pragma once

#include <QString>

namespace varnholt::testsupport {

// A folder of its own file system, for the faults that a test cannot make with chmod while it
// runs as root (as CI does): a tmpfs of `kilobytes` on `folder`, read-only where asked, in a
// mount namespace of the test program alone, and unmounted again at the end of the scope. Its
// files are written by `prepare` before it is made read-only.
class ScratchMount {
public:
    ScratchMount(const QString& folder, int kilobytes, bool readOnly,
                 void (*prepare)(const QString& folder) = nullptr);
    ~ScratchMount();
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    // Empty where it is mounted; else why not (it needs root, and Linux).
    const QString& whyNone() const { return m_whyNone; }

private:
    QString m_folder;
    bool m_mounted = false;
    QString m_whyNone;
};

} // namespace varnholt::testsupport
