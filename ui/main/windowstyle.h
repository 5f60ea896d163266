#pragma once

class QWidget;

namespace varnholt {

// Gives the window a close box alone in its title bar. The window flags do it everywhere; on
// Windows the native style word is cleared as well.
void clearMinMaxBoxes(QWidget& window);

} // namespace varnholt
