#include "standardcheck.h"

#include <algorithm>
#include <cmath>

namespace varnholt {
namespace {

// The flow of one fixture of the line: the per-metre row is one pipe of the length typed.
double singleFixtureLps(const WorkingLine& line) {
    return line.row == perMetreRow ? line.ratedFlowLps * line.quantity : line.ratedFlowLps;
}

} // namespace

StandardCheck checkAgainstStandard(const Working& working) {
    StandardCheck check;
    const WorkingLine* valves = nullptr;
    const WorkingLine* largest = nullptr;
    for (const WorkingLine& line : working.lines) {
        if (!(line.quantity > 0))
            continue;
        if (line.row == flushValveRow)
            valves = &line;
        if (!largest || singleFixtureLps(line) > singleFixtureLps(*largest))
            largest = &line;
    }
    if (!largest)
        return check;

    double value = working.totalLps;
    if (valves) {
        // Added as the calculation adds, with the valves last.
        double others = 0.0;
        for (const WorkingLine& line : working.lines) {
            if (&line != valves)
                others = line.productLps + others;
        }
        const bool raised = valves->productLps < flushValveMinimumLps;
        check.flushValves = FlushValveNote{valves->productLps, others, raised};
        value = std::max(valves->productLps, flushValveMinimumLps) + others;
    }
    if (!std::isfinite(value) || !std::isfinite(singleFixtureLps(*largest))) {
        check.outcome = CheckOutcome::cannotCompute;
        return check;
    }
    const double fixture = singleFixtureLps(*largest);
    check.largestFixture = LargestFixtureNote{largest->row, fixture, value, value < fixture};
    check.outcome = CheckOutcome::checked;
    check.designFlowLps = std::max(value, fixture);
    return check;
}

std::vector<InputHint> inputHints(const WorkingLine& line) {
    std::vector<InputHint> hints;
    if (line.coefficient > 1)
        hints.push_back(InputHint::coefficientAboveOne);
    if (line.coefficient <= 0)
        hints.push_back(InputHint::coefficientNotPositive);
    if (line.quantity <= 0)
        hints.push_back(InputHint::quantityNotPositive);
    if (line.row != perMetreRow && std::floor(line.quantity) != line.quantity)
        hints.push_back(InputHint::quantityNotWhole);
    return hints;
}

} // namespace varnholt
