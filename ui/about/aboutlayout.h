#pragma once

#include "ui/shared/designname.h"
#include "ui/shared/twips.h"

#include <array>
#include <string_view>

namespace varnholt::aboutlayout {

inline constexpr int clientWidthTwips = 5865;
inline constexpr int clientHeightTwips = 3885;

struct Control {
    std::string_view name;
    TwipsBox twips;
};

// clang-format off
inline constexpr std::array<Control, 8> controls{{
    {"picIcon",        { 240,  240,  540, 540}},
    {"cmdOK",          {4245, 2865, 1467, 345}},
    {"cmdSysInfo",     {4260, 3315, 1452, 345}},
    {"Label1",         { 240, 1920, 5415, 735}},
    {"lblDescription", { 180,  960, 5565, 930}},
    {"lblTitle",       {1050,  240, 4095, 360}},
    {"lblVersion",     {1080,  600, 4095, 225}},
    {"lblDisclaimer",  { 255, 2865, 3870, 825}},
}};
// clang-format on

// A control named in the code, checked against the table while compiling.
using Name = DesignName<controls>;

constexpr TwipsBox box(Name name) {
    return name->twips;
}

// The two-tone separator: the grey line is drawn over the white one, at one height.
struct Line {
    std::string_view name;
    int fromX;
    int toX;
    int y;
    int widthPixels;
    unsigned rgb;
};

inline constexpr std::array<Line, 2> separator{{
    {"Line1_0", 240, 5657, 2760, 2, 0xFFFFFF},
    {"Line1_1", 225, 5657, 2760, 1, 0x808080},
}};

} // namespace varnholt::aboutlayout
