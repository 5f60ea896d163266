#pragma once

#include <cstdint>

// The Windows style word of the main window; this header needs neither Qt nor Windows.
namespace varnholt {

inline constexpr std::uint32_t minimizeBoxFlag = 0x00020000; // WS_MINIMIZEBOX
inline constexpr std::uint32_t maximizeBoxFlag = 0x00010000; // WS_MAXIMIZEBOX

constexpr std::uint32_t withoutMinMaxBoxes(std::uint32_t style) {
    return style & 0xFFFCFFFFu;
}
static_assert(withoutMinMaxBoxes(0xFFFFFFFFu) == ~(minimizeBoxFlag | maximizeBoxFlag));

#ifdef _WIN32
// Reads the window's style word, clears both boxes and writes it back; neither call is checked.
void clearNativeMinMaxBoxes(void* windowHandle);
#endif

} // namespace varnholt
