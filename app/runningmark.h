#pragma once

namespace varnholt {

// Lets the Windows setup and uninstaller see that Varnholt runs, since Windows will not replace
// or delete a running program's files: a mutex named after the program's folder, held until the
// program ends, so that they ask about the install that they replace alone. Nothing elsewhere.
void markRunning();

} // namespace varnholt
