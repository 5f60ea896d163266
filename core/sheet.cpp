#include "sheet.h"

#include "format.h"
#include "profiles.h"

namespace varnholt {
namespace {

// Texts of values that a successful calculation read: finite, so they always have one.
std::string textOf(double value) {
    return formatDesignFlow(value).value();
}

// The row whose quantity is a length of pipe, its rated flow per metre.
constexpr int perMetreRow = 13;

std::string noteFor(int kind, int row, double coefficient) {
    std::string note;
    const std::string_view defaultText = defaultCoefficients[row].byKind[kind - 1];
    if (!defaultText.empty()) {
        const double defaultValue = std::get<double>(readNumber(defaultText));
        if (coefficient != defaultValue)
            note = "改写，默认 " + textOf(defaultValue);
    }
    if (row == perMetreRow)
        note += (note.empty() ? "" : "；") + std::string("数量为管长 (m)，q0 按每米计");
    return note;
}

} // namespace

std::variant<Sheet, CalculationFailure> makeSheet(int kind, const RowInputs& rows,
                                                  const RatedFlowTable& ratedFlows) {
    const auto total = computeDesignFlow(rows, ratedFlows);
    if (const auto* failure = std::get_if<CalculationFailure>(&total))
        return *failure;

    Sheet sheet{kind, buildingKinds[kind - 1].caption, {}, std::get<double>(total), {}};
    sheet.totalText = textOf(sheet.totalLps);
    for (int row = 0; row < fixtureCount; ++row) {
        const RowInput& input = rows[row];
        if (input.tick != 1)
            continue;
        // Both read as numbers, or the calculation would have failed.
        const double coefficient = std::get<double>(readNumber(input.coefficientText));
        const double quantity = std::get<double>(readNumber(input.quantityText));
        const double product = rowFlowLps(coefficient, quantity, ratedFlows[row]);
        sheet.lines.push_back({row, fixtureCatalogue[row].name, textOf(ratedFlows[row]),
                               textOf(quantity), textOf(coefficient), product, textOf(product),
                               noteFor(kind, row, coefficient)});
    }
    return sheet;
}

} // namespace varnholt
