#include "recovery.h"

#include <cerrno>
#include <csignal>

namespace varnholt {

// A process that another user runs cannot be signalled, yet it runs.
bool processRuns(qint64 pid) {
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

} // namespace varnholt
