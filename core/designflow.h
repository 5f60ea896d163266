#pragma once

#include "catalogue.h"
#include "number.h"

#include <array>
#include <optional>
#include <string>
#include <variant>

namespace varnholt {

// What the calculation reads of one fixture row; only a tick value of exactly 1 counts.
struct RowInput {
    int tick = 0;
    std::string coefficientText;
    std::string quantityText;
};

using RowInputs = std::array<RowInput, fixtureCount>;

enum class Field { coefficient, quantity };

struct CalculationFailure {
    int row;
    // The field whose text failed; empty when the texts were numbers but the arithmetic overflowed.
    std::optional<Field> field;
    FailureCause cause;

    bool operator==(const CalculationFailure&) const = default;
};

// One row's flow, in the calculation's order of operations.
inline double rowFlowLps(double coefficient, double quantity, double ratedFlowLps) {
    const double product = coefficient * quantity;
    return product * ratedFlowLps;
}

// Sums coefficient × quantity × rated flow over the ticked rows, in L/s; stops at the first row
// that fails. A ticked row counts whether or not it is enabled.
std::variant<double, CalculationFailure> computeDesignFlow(const RowInputs& rows,
                                                           const RatedFlowTable& ratedFlows);

} // namespace varnholt
