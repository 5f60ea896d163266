#pragma once

class QWidget;

namespace varnholt {

// Keeps a top-level window out of the task bar while it stays a normal window (a tool window
// would no longer count when Qt decides to quit after the last window closes). Call it before
// the window is first shown.
void keepOffTaskBar(QWidget& window);

} // namespace varnholt
