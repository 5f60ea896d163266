/*
 * Opens the file on construction and keeps the handle until destruction.
 */
#include "heldfile.h"

#include <windows.h>

namespace varnholt::testsupport {

HeldFile::HeldFile(const QString& path) {
    // Sharing only reading makes others' attempts to write, replace or delete fail.
    const HANDLE file =
        CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_READ, FILE_SHARE_READ,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Failure is this value, not null, so m_handle stays null.
    if (file == INVALID_HANDLE_VALUE)
        m_whyNone = QStringLiteral("CreateFileW failed with %1").arg(GetLastError());
    else
        m_handle = file;
}

HeldFile::~HeldFile() {
    if (m_handle)
        CloseHandle(m_handle);
}

} // namespace varnholt::testsupport
