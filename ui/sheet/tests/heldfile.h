#pragma once

#include <QString>

namespace varnholt::testsupport {

// A file held open as a PDF viewer on Windows holds the file it shows: others may read it, but
// not replace or delete it, until the end of the scope. Only Windows holds files so.
class HeldFile {
public:
    explicit HeldFile(const QString& path);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    // Empty where it is held; else why not.
    const QString& whyNone() const { return m_whyNone; }

private:
    void* m_handle = nullptr;
    QString m_whyNone;
};

} // namespace varnholt::testsupport
