#include "runningmark.h"

namespace varnholt {

// No setup to tell on other systems: a package manager replaces a running program's files.
void markRunning() {}

} // namespace varnholt
