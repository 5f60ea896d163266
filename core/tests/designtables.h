#pragma once

// The design's tables, copied by hand from the design, as the tests' outside reference: the
// program's own tables are checked against these cell by cell, so that a wrong value in either
// shows. Nothing of the program is used here.

#include <array>
#include <string_view>

namespace varnholt::design {

struct CatalogueRow {
    int row;
    std::string_view name;
    double ratedFlowLps;
    std::string_view caption;
};

// clang-format off
inline constexpr std::array<CatalogueRow, 31> catalogue{{
    // row  fixture name             rated flow (L/s)  rated-flow caption
    { 0, "集中给水龙头",         0.3,  "流量:0.3L/s"},
    { 1, "污水盆(池)",           0.2,  "流量:0.2L/s"},
    { 2, "洗涤盆(盆)",           0.2,  "流量:0.2L/s"},
    { 3, "洗脸盆、盥洗槽水龙头", 0.2,  "流量:0.2L/s"},
    { 4, "洗手盆",               0.1,  "流量:0.1L/s"},
    { 5, "浴盆",                 0.3,  "流量:0.3L/s"},
    { 6, "淋浴器",               0.15, "流量:0.15L/s"},
    { 7, "大便器冲洗水箱",       0.1,  "流量:0.1L/s"},
    { 8, "大便器自闭式冲洗阀",   1.2,  "流量:1.2L/s"},
    { 9, "大便槽自动冲洗水箱",   0.1,  "流量:0.1L/s"},
    {10, "小便器手动冲洗阀",     0.05, "流量:0.05L/s"},
    {11, "小便器自闭式冲洗阀",   0.1,  "流量:0.1L/s"},
    {12, "小便器自动冲洗水箱",   0.1,  "流量:0.1L/s"},
    {13, "小便槽多孔冲洗管",     0.05, "流量:0.05L/s.m"}, // per metre
    {14, "单联化验龙头",         0.07, "流量:0.07L/s"},
    {15, "双联化验龙头",         0.15, "流量:0.15L/s"},
    {16, "三联化验龙头",         0.2,  "流量:0.2L/s"},
    {17, "净身器",               0.1,  "流量:0.1L/s"},
    {18, "饮水器",               0.05, "流量:0.05L/s"},
    {19, "开水器",               0.24, "流量:0.24L/s"},
    {20, "洒水栓",               0.4,  "流量:0.4L/s"},
    {21, "煮锅",                 0.44, "流量:0.44L/s"},
    {22, "洗碗池",               0.44, "流量:0.44L/s"},
    {23, "洗菜池",               0.44, "流量:0.44L/s"},
    {24, "器具性洗涤机",         0.44, "流量:0.44L/s"},
    {25, "生产性洗涤机",         0.44, "流量:0.44L/s"},
    {26, "去皮机",               0.3,  "流量:0.3L/s"},
    {27, "炉灶用龙头",           0.3,  "流量:0.3L/s"},
    {28, "洗衣机",               0.24, "流量:0.24L/s"},
    {29, "浸泡池",               0.3,  "流量:0.3L/s"},
    {30, "消毒锅",               0.3,  "流量:0.3L/s"},
}};

// The building kinds 1..9, in the order of their options.
inline constexpr std::array<std::string_view, 9> kindCaptions{
    "工业企业生活间", "公共浴室",     "洗衣房",       "公共食堂",       "仅设集中给水龙头的住宅",
    "科学研究实验室", "生产实验室",   "电影院、剧院", "游泳池、体育场",
};

// A dash marks a row that the kind leaves disabled, with an empty coefficient text.
inline constexpr std::string_view dash = "—";

struct CoefficientRow {
    int row;
    std::array<std::string_view, 9> byKind; // kinds 1..9
};

inline constexpr std::array<CoefficientRow, 31> coefficients{{
    // row  kind 1  kind 2  kind 3   kind 4  kind 5  kind 6 kind 7 kind 8 kind 9
    { 0, {"—",    "—",    "—",     "—",    "0.85", "—",   "—",   "—",   "—"   }},
    { 1, {"0.33", "0.5",  "0.325", "0.5",  "—",    "—",   "—",   "0.5", "0.5" }},
    { 2, {"0.33", "0.15", "0.325", "0.5",  "—",    "—",   "—",   "0.5", "0.5" }},
    { 3, {"0.8",  "0.8",  "0.6",   "0.6",  "—",    "—",   "—",   "0.5", "0.8" }},
    { 4, {"0.5",  "0.2",  "—",     "0.6",  "—",    "—",   "—",   "0.5", "0.7" }},
    { 5, {"—",    "0.5",  "—",     "—",    "—",    "—",   "—",   "—",   "—"   }},
    { 6, {"1.0",  "1.0",  "1.0",   "1.0",  "—",    "—",   "—",   "1.0", "1.0" }},
    { 7, {"0.3",  "0.2",  "0.3",   "0.6",  "—",    "—",   "—",   "0.5", "0.7" }},
    { 8, {"0.05", "0.03", "0.04",  "0.05", "—",    "—",   "—",   "0.1", "0.15"}},
    { 9, {"1.0",  "—",    "—",     "—",    "—",    "—",   "—",   "1.0", "1.0" }},
    {10, {"0.5",  "—",    "—",     "0.5",  "—",    "—",   "—",   "0.5", "0.7" }},
    {11, {"0.1",  "0.1",  "0.1",   "0.1",  "—",    "—",   "—",   "0.2", "0.2" }},
    {12, {"1.0",  "—",    "—",     "—",    "—",    "—",   "—",   "1.0", "1.0" }},
    {13, {"1.0",  "—",    "—",     "—",    "—",    "—",   "—",   "1.0", "1.0" }},
    {14, {"—",    "—",    "—",     "—",    "—",    "0.2", "0.3", "—",   "—"   }},
    {15, {"—",    "—",    "—",     "—",    "—",    "0.3", "0.5", "—",   "—"   }},
    {16, {"—",    "—",    "—",     "—",    "—",    "0.3", "0.5", "—",   "—"   }},
    {17, {"1.0",  "1.0",  "1.0",   "—",    "—",    "—",   "—",   "—",   "—"   }},
    {18, {"0.45", "0.3",  "0.3",   "0.3",  "—",    "—",   "—",   "0.3", "0.3" }},
    {19, {"1.0",  "—",    "—",     "0.9",  "—",    "—",   "—",   "1.0", "1"   }},
    {20, {" 0.3", "0.5",  "0.5",   "0.5",  "—",    "—",   "—",   "0.3", "0.3" }},
    {21, {"—",    "—",    "—",     "0.6",  "—",    "—",   "—",   "—",   "—"   }},
    {22, {"—",    "—",    "—",     "0.65", "—",    "—",   "—",   "—",   "—"   }},
    {23, {"—",    "—",    "—",     "0.4",  "—",    "—",   "—",   "—",   "—"   }},
    {24, {"—",    "—",    "—",     "0.9",  "—",    "—",   "—",   "—",   "—"   }},
    {25, {"—",    "—",    "—",     "0.4",  "—",    "—",   "—",   "—",   "—"   }},
    {26, {"—",    "—",    "—",     "1.0",  "—",    "—",   "—",   "—",   "—"   }},
    {27, {"—",    "—",    "—",     "0.6",  "—",    "—",   "—",   "—",   "—"   }},
    {28, {"—",    "0.75", "0.75",  "0.75", "—",    "—",   "—",   "—",   "—"   }},
    {29, {"—",    "—",    "0.75",  "—",    "—",    "—",   "—",   "—",   "—"   }},
    {30, {"—",    "0.75", "0.75",  "—",    "—",    "—",   "—",   "—",   "—"   }},
}};
// clang-format on

// The text that kind `kind` (1..9) writes into the coefficient field of `row`: empty for a dash.
constexpr std::string_view coefficientText(int row, int kind) {
    const std::string_view cell = coefficients[row].byKind[kind - 1];
    return cell == dash ? std::string_view{} : cell;
}

constexpr bool rowsInOrder() {
    for (int i = 0; i < 31; ++i) {
        if (catalogue[i].row != i || coefficients[i].row != i)
            return false;
    }
    return true;
}
static_assert(rowsInOrder(), "a row out of place in a copy of the design's tables");

} // namespace varnholt::design
