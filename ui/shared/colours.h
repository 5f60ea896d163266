#pragma once

#include <QColor>

namespace varnholt {

// A result that no longer belongs to the inputs, and what is shown with it. Grey still reads well
// on the result field's pale cyan (5.3 : 1) and on the window's grey, and no longer passes for a
// current result.
inline QColor outOfDateTextColour() {
    return QColor(100, 100, 100);
}

} // namespace varnholt
