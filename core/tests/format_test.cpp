#include "core/format.h"
#include "core/number.h"

#include <gtest/gtest.h>
#include <limits>

namespace varnholt {
namespace {

struct Formatted {
    const char* name;
    double value;
    const char* text;
};

void PrintTo(const Formatted& c, std::ostream* os) {
    *os << c.name;
}

class Formats : public testing::TestWithParam<Formatted> {};

TEST_P(Formats, GiveTheResultTextThatReadsBack) {
    const auto text = formatDesignFlow(GetParam().value);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, GetParam().text);
    // What the result field shows can be typed into a field again.
    const auto reread = readNumber(*text);
    ASSERT_TRUE(std::holds_alternative<double>(reread));
    EXPECT_EQ(formatDesignFlow(std::get<double>(reread)), *text);
}

constexpr double largest = std::numeric_limits<double>::max();

INSTANTIATE_TEST_SUITE_P(
    FormatDesignFlow, Formats,
    testing::Values(
        Formatted{"Zero", 0.0, "0"}, Formatted{"NegativeZero", -0.0, "0"},
        Formatted{"Integer", 3.0, "3"}, Formatted{"NoTrailingZeros", 0.625, "0.625"},
        Formatted{"OneAndHalfTimesPointTwo", 0.30000000000000004, "0.3"},
        Formatted{"RoundsUpTo2_7", 2.6999999999999997, "2.7"},
        Formatted{"Negative", -1.26, "-1.26"},
        Formatted{"FifteenDigitsKept", 1.23456789012345, "1.23456789012345"},
        Formatted{"SixteenthDigitRoundsUp", 0.1234567890123456, "0.123456789012346"},
        Formatted{"RoundingCarriesIntoNewDigit", 9.9999999999999995, "10"},
        Formatted{"LargestPlain", 999999999999999.0, "999999999999999"},
        Formatted{"RoundsUpToExponentForm", 999999999999999.9, "1e+15"},
        Formatted{"ExponentFormFrom1e15", 1e15, "1e+15"},
        Formatted{"ExponentFormMantissa", 1234567890123456789.0, "1.23456789012346e+18"},
        Formatted{"NegativeExponentForm", -2.5e20, "-2.5e+20"},
        Formatted{"LargestDoubleRoundsDownToStayReadable", largest, "1.79769313486231e+308"},
        Formatted{"SmallestPlain", 0.00001, "0.00001"},
        Formatted{"SmallPlainWithDigits", 0.000012345, "0.000012345"},
        Formatted{"BelowSmallestPlain", 0.0000025, "2.5e-06"},
        Formatted{"NegativeSmall", -1.5e-7, "-1.5e-07"},
        Formatted{"ThreeDigitExponent", 1.25e-100, "1.25e-100"},
        Formatted{"Denormal", std::numeric_limits<double>::denorm_min(), "4.94065645841247e-324"}),
    [](const auto& info) { return info.param.name; });

TEST(FormatDesignFlow, HasNoTextForInfinityOrNaN) {
    EXPECT_FALSE(formatDesignFlow(std::numeric_limits<double>::infinity()).has_value());
    EXPECT_FALSE(formatDesignFlow(-std::numeric_limits<double>::infinity()).has_value());
    EXPECT_FALSE(formatDesignFlow(std::numeric_limits<double>::quiet_NaN()).has_value());
}

} // namespace
} // namespace varnholt
