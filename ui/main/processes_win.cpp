/*
 * Tells whether a process is alive from its exit code, which reads STILL_ACTIVE until it ends.
 */
#include "recovery.h"

#include <windows.h>

namespace varnholt {

bool processRuns(qint64 pid) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    // Access denied still means that the process exists.
    if (!process)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

} // namespace varnholt
