#include "ui/main/native/windowstyleword.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace varnholt {
namespace {

TEST(WindowStyleWord, ClearsBothBoxesAndKeepsEveryOtherBit) {
    constexpr std::uint32_t overlappedWindow = 0x00CF0000; // caption, system menu, frame, boxes
    EXPECT_EQ(withoutMinMaxBoxes(overlappedWindow), 0x00CC0000u);
    EXPECT_EQ(withoutMinMaxBoxes(0xFFFFFFFFu), 0xFFFCFFFFu);
    EXPECT_EQ(withoutMinMaxBoxes(0x00000000u), 0x00000000u);
    EXPECT_EQ(withoutMinMaxBoxes(0x10C80000u), 0x10C80000u); // no boxes to begin with
}

#ifdef _WIN32
// A real window: the style word read back after the step has lost exactly the two boxes.
TEST(WindowStyleWord, OnARealWindow) {
    const HWND window = CreateWindowExA(0, "STATIC", "Varnholt", WS_OVERLAPPEDWINDOW, 0, 0, 100,
                                        100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr) << "no window could be created: is an X server there for Wine?";
    const auto before = static_cast<std::uint32_t>(GetWindowLongA(window, GWL_STYLE));
    ASSERT_NE(before & (minimizeBoxFlag | maximizeBoxFlag), 0u);
    clearNativeMinMaxBoxes(window);
    const auto after = static_cast<std::uint32_t>(GetWindowLongA(window, GWL_STYLE));
    EXPECT_EQ(after, before & ~(minimizeBoxFlag | maximizeBoxFlag));
    DestroyWindow(window);
}
#endif

} // namespace
} // namespace varnholt
