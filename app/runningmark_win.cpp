#include "runningmark.h"

#include <string>
#include <windows.h>

namespace varnholt {

namespace {

// The program's folder, as the setup writes it for the same check: the long form, lower case,
// "/" for "\" (a mutex name holds no "\" past its namespace).
std::wstring markName() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const DWORD longLength = GetLongPathNameW(path.c_str(), nullptr, 0);
    if (longLength > 0) {
        std::wstring longPath(longLength, L'\0');
        const DWORD written = GetLongPathNameW(path.c_str(), longPath.data(), longLength);
        if (written > 0 && written < longLength) {
            longPath.resize(written);
            path = longPath;
        }
    }
    const auto slash = path.find_last_of(L'\\');
    path.resize(slash == std::wstring::npos ? 0 : slash);
    CharLowerBuffW(path.data(), static_cast<DWORD>(path.size()));
    for (wchar_t& c : path) {
        if (c == L'\\')
            c = L'/';
    }
    return L"Global\\" + path;
}

} // namespace

void markRunning() {
    // 1.0.0 and before held one name for every copy; the setup test's older version still does.
    const wchar_t* const fixedName = VARNHOLT_FIXED_RUNNING_MARK;
    const std::wstring name = *fixedName != L'\0' ? std::wstring(fixedName) : markName();
    // Never closed: Windows closes it when the process ends, which is what the setup waits for.
    // A setup that cannot open it (another user's) still sees that it exists.
    if (!name.empty())
        CreateMutexW(nullptr, FALSE, name.c_str());
}

} // namespace varnholt
