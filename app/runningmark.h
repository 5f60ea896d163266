#pragma once

namespace varnholt {

// Lets the Windows setup and uninstaller see that Varnholt runs, since Windows will not replace
// or delete a running program's files: a named mutex that they look for, held until the program
// ends. Nothing elsewhere.
void markRunning();

} // namespace varnholt
