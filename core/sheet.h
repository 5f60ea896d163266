#pragma once

#include "designflow.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace varnholt {

// One summed row of a calculation sheet. The texts are result texts (formatDesignFlow) of the
// values that the calculation read, not the texts typed.
struct SheetLine {
    int row;
    std::string_view fixtureName;
    std::string ratedFlowText;
    std::string quantityText;
    std::string coefficientText;
    // Computed as the calculation computes it, so that these doubles added in order give the
    // total bit for bit.
    double productLps;
    std::string productText;
    std::string note; // empty, or the remarks joined by "；"
};

struct Sheet {
    int kind; // 1..9
    std::string_view kindCaption;
    std::vector<SheetLine> lines; // the ticked rows, in catalogue order
    double totalLps;
    std::string totalText;
};

// The working behind a design flow: the calculation itself, and one line per row that it summed.
// Fails where computeDesignFlow fails. A coefficient whose value differs from the kind's default
// is marked with that default; row 13's quantity with its unit, the metre.
std::variant<Sheet, CalculationFailure> makeSheet(int kind, const RowInputs& rows,
                                                  const RatedFlowTable& ratedFlows);

} // namespace varnholt
