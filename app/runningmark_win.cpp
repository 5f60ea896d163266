#include "runningmark.h"

#include <windows.h>

namespace varnholt {

void markRunning() {
    // Never closed: Windows closes it when the process ends, which is what the setup waits for.
    // A setup that cannot open it (another user's) still sees that it exists.
    CreateMutexW(nullptr, FALSE, VARNHOLT_RUNNING_MUTEX);
}

} // namespace varnholt
