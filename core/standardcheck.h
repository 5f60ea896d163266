#pragma once

#include "designflow.h"

#include <optional>
#include <string_view>
#include <vector>

namespace varnholt {

// The standard that the formula and its notes come from, cited wherever the check is shown.
struct StandardReference {
    std::string_view title;  // without its book-title marks
    std::string_view code;   // with its edition's year
    std::string_view clause; // the clause of the formula
    std::string_view notes;  // the notes of that clause that the check applies
};
inline constexpr StandardReference designStandard{"建筑给水排水设计标准", "GB 50015—2019", "3.7.8",
                                                  "注 1、注 2"};

// The least flow that the self-closing flush valves count with, whatever their own sum.
inline constexpr double flushValveMinimumLps = 1.2;

// Note 2: the flush valves are summed on their own and count with at least the minimum.
struct FlushValveNote {
    double valvesLps; // the valves' own sum: their row's product
    double othersLps; // every other summed line, added in the calculation's order
    bool raised;      // the valves' sum is below the minimum, so the minimum counts
};

// Note 1: the design flow is at least the rated flow of the largest single fixture.
struct LargestFixtureNote {
    int row;            // the fixture; on the per-metre row, the whole pipe
    double fixtureLps;  // its flow: the rated flow, or the pipe's flow per metre times its length
    double comparedLps; // the value that the note compares with it
    bool raised;        // comparedLps is below fixtureLps, so fixtureLps counts
};

enum class CheckOutcome {
    checked,        // the notes give designFlowLps
    nothingToCheck, // no summed line has a quantity above 0: the notes give nothing
    cannotCompute,  // the notes' own sum exceeds the largest double
};

struct StandardCheck {
    CheckOutcome outcome = CheckOutcome::nothingToCheck;
    std::optional<FlushValveNote> flushValves;
    std::optional<LargestFixtureNote> largestFixture;
    std::optional<double> designFlowLps; // qg′, where the outcome is checked
};

// The working's total read with the standard's two notes to the formula.
StandardCheck checkAgainstStandard(const Working& working);

// Inputs that are computed as typed but are almost surely mistakes.
enum class InputHint {
    coefficientAboveOne,    // a percentage typed where the fraction belongs
    coefficientNotPositive, // 0 or below
    quantityNotPositive,    // 0 or below
    quantityNotWhole,       // a part of a fixture; the per-metre row's length may be one
};

std::vector<InputHint> inputHints(const WorkingLine& line);

} // namespace varnholt
