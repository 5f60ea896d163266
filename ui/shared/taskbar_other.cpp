#include "taskbar.h"

namespace varnholt {

// Platforms without a task-bar convention that Qt cannot meet.
void keepOffTaskBar(QWidget&) {}

} // namespace varnholt
