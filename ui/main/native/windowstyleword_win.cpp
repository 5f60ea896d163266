/*
 * Applies the header's portable mask to a live window through Win32.
 */
#include "windowstyleword.h"

#include <windows.h>

namespace varnholt {

void clearNativeMinMaxBoxes(void* windowHandle) {
    const auto window = static_cast<HWND>(windowHandle);
    const auto style = static_cast<std::uint32_t>(GetWindowLongA(window, GWL_STYLE));
    // Only clears bits, so repeating it changes nothing: 0x00CF0000 becomes 0x00CC0000 and stays
    // so.
    SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(withoutMinMaxBoxes(style)));
}

} // namespace varnholt
