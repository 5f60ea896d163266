#pragma once

#include "core/catalogue.h"
#include "ui/shared/designname.h"
#include "ui/shared/twips.h"

#include <array>
#include <string_view>

namespace varnholt::layout {

using Box = TwipsBox;

inline constexpr int clientWidthTwips = 8055;
inline constexpr int clientHeightTwips = 9780;

struct Control {
    std::string_view name;
    std::string_view caption;
    Box twips;
};

// The controls at the top level of the window.
// clang-format off
inline constexpr std::array<Control, 7> topLevelControls{{
    {"Frame1",   "建筑性质",       {   0,    0, 8055,  975}},
    {"Frame2",   "卫生洁具参数",   {   0, 1080, 8055, 8175}},
    {"Label4",   "计算结果(L/s):", { 120, 9360, 1695,  255}},
    {"qresult",  "",               {1680, 9360,  735,  270}},
    {"Command1", "开始计算",       {3600, 9360, 1095,  375}},
    {"Command2", "返回",           {5040, 9360, 1095,  375}},
    {"Command3", "关于...",        {6480, 9360, 1095,  375}},
}};
// clang-format on

// A top-level control named in the code, checked against the table while compiling.
using TopLevelName = DesignName<topLevelControls>;

// The building-kind options inside Frame1, in kind order; captions come from the profiles.
// clang-format off
inline constexpr std::array<Box, 9> optionBoxes{{
    { 120, 240, 1575, 255}, {1680, 240, 1575, 255}, {3240, 240, 1575, 255},
    {4800, 240, 1575, 255}, {6360, 240, 1575, 615},
    { 120, 600, 1575, 255}, {1680, 600, 1575, 255}, {3240, 600, 1575, 255},
    {4800, 600, 1575, 255},
}};
// clang-format on

inline constexpr std::string_view coefficientCaption = "系数:";
inline constexpr std::string_view quantityCaption = "数量:";

// The program's own label of the standard's check, inside Frame2: the empty end of the last line
// of fixtures, right of row 30's cell, to the frame's right margin.
inline constexpr Box standardNoteTwips{1440, 6840, 6495, 1320};
inline constexpr int standardNoteMostLines = 3;

// A fixture cell inside Frame2: origin of row i, and its controls relative to that origin.
inline constexpr int cellsPerLine = 6;
inline constexpr int cellPitchTwips = 1320;
inline constexpr int firstCellLeftTwips = 120;
inline constexpr int firstCellTopTwips = 240;
inline constexpr int widestFlowCaptionRow = 13;

struct Cell {
    Box check;
    Box flowCaption;
    Box coefficientCaption;
    Box coefficient;
    Box quantityCaption;
    Box quantity;
};

constexpr Cell cellTwips(int row) {
    const int x = firstCellLeftTwips + cellPitchTwips * (row % cellsPerLine);
    const int y = firstCellTopTwips + cellPitchTwips * (row / cellsPerLine);
    const int flowCaptionWidth = row == widestFlowCaptionRow ? 1335 : 1095;
    return {
        {x, y, 1215, 375},      {x, y + 480, flowCaptionWidth, 255},
        {x, y + 720, 495, 255}, {x + 480, y + 720, 615, 270},
        {x, y + 960, 495, 255}, {x + 480, y + 960, 615, 270},
    };
}

} // namespace varnholt::layout
