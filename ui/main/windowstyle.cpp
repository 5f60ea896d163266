#include "windowstyle.h"

#include "ui/main/native/windowstyleword.h"

#include <QWidget>

namespace varnholt {

void clearMinMaxBoxes([[maybe_unused]] QWidget& window) {
#ifdef _WIN32
    clearNativeMinMaxBoxes(reinterpret_cast<void*>(window.winId()));
#endif
}

} // namespace varnholt
