// Feeds arbitrary bytes to the core: as one typed text, or as the 31 rows of a calculation.
// What must hold: no crash and no hang; a number is finite and its result text reads back to a
// value with the same text, and so does every shorter text a narrow field shows; a failing
// calculation names a ticked row; the working's and the sheet's products, added in order, are
// bit for bit the sum of a loop of the fuzzer's own, over the rows ticked with the value 1.
#include "core/designflow.h"
#include "core/format.h"
#include "core/number.h"
#include "core/sheet.h"

#include <bit>
#include <cmath>
#include <cstdint>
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
    for (const std::string& shown : roundedResultTexts(*text))
        require(std::holds_alternative<double>(readNumber(shown)));
}

bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The reference: each ticked row read and multiplied on its own, added in catalogue order.
void checkAgainstOwnSum(const RowInputs& rows, const RatedFlowTable& ratedFlows,
                        const Working& working) {
    double sum = 0.0;
    std::size_t line = 0;
    for (int row = 0; row < fixtureCount; ++row) {
        if (rows[row].tick != 1)
            continue;
        const double coefficient = std::get<double>(readNumber(rows[row].coefficientText));
        const double quantity = std::get<double>(readNumber(rows[row].quantityText));
        const double product = rowFlowLps(coefficient, quantity, ratedFlows[row]);
        require(line < working.lines.size() && working.lines[line].row == row);
        require(sameBits(working.lines[line].productLps, product));
        sum = product + sum;
        ++line;
    }
    require(line == working.lines.size());
    require(sameBits(working.totalLps, sum));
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

    const auto result = computeWorking(rows, ratedFlows);
    if (const Working* working = std::get_if<Working>(&result)) {
        checkResultText(working->totalLps);
        checkAgainstOwnSum(rows, ratedFlows, *working);
        const auto made = makeSheet(input.ConsumeIntegralInRange(1, 9), rows, ratedFlows);
        const Sheet& sheet = std::get<Sheet>(made);
        require(sameBits(sheet.totalLps, working->totalLps));
        double sum = 0.0;
        for (const SheetLine& line : sheet.lines) {
            require(rows[line.row].tick == 1);
            sum = line.productLps + sum;
        }
        require(sameBits(sum, working->totalLps));
        if (sheet.check.designFlowLps)
            checkResultText(*sheet.check.designFlowLps);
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
