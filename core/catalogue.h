#pragma once

#include <array>
#include <string_view>

namespace varnholt {

inline constexpr int fixtureCount = 31;

struct Fixture {
    int row;
    std::string_view name;        // caption of the row's check box
    double ratedFlowLps;          // row 13: litres per second per metre of pipe
    std::string_view flowCaption; // shows the same number as ratedFlowLps
};

// clang-format off
inline constexpr std::array<Fixture, fixtureCount> fixtureCatalogue{{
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
    {13, "小便槽多孔冲洗管",     0.05, "流量:0.05L/s.m"},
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
// clang-format on

constexpr bool rowsInOrder() {
    for (int i = 0; i < fixtureCount; ++i) {
        if (fixtureCatalogue[i].row != i)
            return false;
    }
    return true;
}
static_assert(rowsInOrder(), "a fixture's place in the catalogue is its row index");

// The rows that the standard's notes and the sheet treat apart: the WC self-closing flush valve,
// and the urinal trough's perforated pipe, whose quantity is its length and whose rated flow is
// per metre.
inline constexpr int flushValveRow = 8;
inline constexpr int perMetreRow = 13;

// The main window's copy of the rated flows, all 0.0 until the first fixture click.
using RatedFlowTable = std::array<double, fixtureCount>;

// Writes every row's rated flow, whichever row triggered it; calling it again changes nothing.
void fillRatedFlowTable(RatedFlowTable& table);

} // namespace varnholt
