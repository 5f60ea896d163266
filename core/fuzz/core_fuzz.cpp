// Feeds arbitrary bytes to the core: as one typed text, or as the 31 rows of a calculation.
// What must hold: no crash and no hang; a number is finite and its result text reads back to a
// value with the same text; a failing calculation names a ticked row.
#include "core/designflow.h"
#include "core/format.h"
#include "core/number.h"

#include <cmath>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>

namespace {

using namespace varnholt;

void require(bool holds) {
    if (!holds)
        std::abort();
}

void checkResultText(double value) {
    require(std::isfinite(value));
    const auto text = formatDesignFlow(value);
    require(text.has_value() && !text->empty());
    const auto reread = readNumber(*text);
    require(std::holds_alternative<double>(reread));
    require(formatDesignFlow(std::get<double>(reread)) == text);
}

void fuzzTypedText(const std::string& text) {
    const auto result = readNumber(text);
    if (const double* value = std::get_if<double>(&result))
        checkResultText(*value);
}

void fuzzCalculation(FuzzedDataProvider& input) {
    RowInputs rows;
    for (RowInput& row : rows) {
        row.tick = input.ConsumeIntegralInRange(0, 2);
        row.coefficientText = input.ConsumeRandomLengthString(40);
        row.quantityText = input.ConsumeRandomLengthString(40);
    }
    RatedFlowTable ratedFlows{};
    if (input.ConsumeBool())
        fillRatedFlowTable(ratedFlows);

    const auto result = computeDesignFlow(rows, ratedFlows);
    if (const double* sum = std::get_if<double>(&result)) {
        checkResultText(*sum);
    } else {
        const auto& failure = std::get<CalculationFailure>(result);
        require(failure.row >= 0 && failure.row < fixtureCount);
        require(rows[failure.row].tick == 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    if (input.ConsumeBool())
        fuzzTypedText(input.ConsumeRemainingBytesAsString());
    else
        fuzzCalculation(input);
    return 0;
}
