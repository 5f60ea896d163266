/*
 * Fixes which texts readNumber takes as numbers and which it refuses. Its result is a variant
 * holding either a double or a FailureCause, and one table covers each outcome. The tables mix
 * ASCII with full-width forms, and reach the limits of double in both directions. A last test
 * changes the C library's numeric locale, which is state of the whole process, to show that the
 * reading doesn't depend on it.
 */
#include "core/number.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace varnholt {
namespace {

// The text is a std::string so that a case can build a long one, such as a hundred thousand
// digits.
struct Accepted {
    const char* name;
    std::string text;
    double value;
};

void PrintTo(const Accepted& c, std::ostream* os) {
    *os << c.name;
}

class AcceptedNumbers : public testing::TestWithParam<Accepted> {};

TEST_P(AcceptedNumbers, ReadAsNearestDouble) {
    const auto result = readNumber(GetParam().text);
    ASSERT_TRUE(std::holds_alternative<double>(result)) << GetParam().text;
    const double value = std::get<double>(result);
    // Exact equality is meant: the reading has to be the nearest double, with no tolerance.
    EXPECT_EQ(value, GetParam().value);
    // The comparison above takes 0.0 and -0.0 as equal, so the sign is checked on its own. "-0"
    // and "-1e-400" both have to keep it.
    EXPECT_EQ(std::signbit(value), std::signbit(GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(
    ReadNumber, AcceptedNumbers,
    testing::Values(
        Accepted{"Integer", "1", 1.0}, Accepted{"Fraction", "0.85", 0.85},
        Accepted{"OneZero", "1.0", 1.0}, Accepted{"LeadingBlank", " 0.3", 0.3},
        Accepted{"BlanksAround", "  12.5  ", 12.5}, Accepted{"PointFirst", ".5", 0.5},
        Accepted{"PointLast", "5.", 5.0}, Accepted{"PlusSign", "+2", 2.0},
        Accepted{"MinusSign", "-0.25", -0.25}, Accepted{"NegativeZero", "-0", -0.0},
        Accepted{"LeadingZeros", "007", 7.0}, Accepted{"Exponent", "1e3", 1000.0},
        Accepted{"NegativeExponentUpperE", "2.5E-2", 0.025},
        Accepted{"SignedExponent", "-1.5e+2", -150.0},
        Accepted{"ResultTextOfLargeSum", "1.23456789012345e+15", 1.23456789012345e15},
        Accepted{"FullWidthDigits", "１２", 12.0}, Accepted{"FullWidthPoint", "０．５", 0.5},
        Accepted{"IdeographicFullStopAsPoint", "0。5", 0.5},
        Accepted{"FullWidthSigns", "－３", -3.0}, Accepted{"FullWidthPlus", "＋3", 3.0},
        Accepted{"FullWidthExponent", "２．５ｅ－２", 0.025},
        Accepted{"FullWidthUpperExponent", "1Ｅ3", 1000.0},
        Accepted{"IdeographicBlank", "\u30000.5\u3000", 0.5},
        Accepted{"LargestDouble", "1.7976931348623157e308", std::numeric_limits<double>::max()},
        Accepted{"TooSmallReadsAsZero", "0." + std::string(400, '0') + "1", 0.0},
        Accepted{"TinyExponentReadsAsZero", "1e-400", 0.0},
        Accepted{"NegativeTinyIsNegativeZero", "-1e-400", -0.0},
        Accepted{"SmallestDenormal", "5e-324", std::numeric_limits<double>::denorm_min()},
        Accepted{"RoundsUpToSmallestDenormal", "3e-324", std::numeric_limits<double>::denorm_min()},
        Accepted{"ZeroWithHugeExponent", "0e999999999999999999", 0.0},
        Accepted{"LongDigitStringBelowOne", "0." + std::string(100000, '3'), 1.0 / 3.0}),
    [](const auto& info) { return info.param.name; });

// A std::string carries its own length, which the case with a NUL inside needs.
struct Refused {
    const char* name;
    std::string text;
    FailureCause cause;
};

void PrintTo(const Refused& c, std::ostream* os) {
    *os << c.name;
}

class RefusedNumbers : public testing::TestWithParam<Refused> {};

TEST_P(RefusedNumbers, GiveTheirCause) {
    const auto result = readNumber(GetParam().text);
    // Has to stop the test, as std::get throws when the variant holds the other alternative.
    ASSERT_TRUE(std::holds_alternative<FailureCause>(result)) << GetParam().text;
    EXPECT_EQ(std::get<FailureCause>(result), GetParam().cause);
}

constexpr auto nan_ = FailureCause::notANumber;
// Meant for well-formed numbers whose nearest double would be infinite. 1.7976931348623159e308
// lies just beyond the point where rounding still gives the largest double.
constexpr auto overflow = FailureCause::overflow;

// The whole text has to be a number: "2L/s" isn't read as 2, and blanks are allowed around the
// number but not within it or after its sign. A tab isn't such a blank. "inf", "nan" and "0x10",
// which the C library's strtod would take, are refused too.
INSTANTIATE_TEST_SUITE_P(
    ReadNumber, RefusedNumbers,
    testing::Values(
        Refused{"Empty", "", nan_}, Refused{"BlanksOnly", "   ", nan_},
        Refused{"Word", "abc", nan_}, Refused{"PointAlone", ".", nan_},
        Refused{"SignAlone", "-", nan_}, Refused{"TwoPoints", "1.2.3", nan_},
        Refused{"TwoSigns", "+-1", nan_}, Refused{"BlankInside", "1 2", nan_},
        Refused{"BlankAfterSign", "- 1", nan_}, Refused{"DecimalComma", "0,5", nan_},
        Refused{"DigitGrouping", "1,000", nan_}, Refused{"TrailingUnit", "2L/s", nan_},
        Refused{"Tab", "\t1", nan_}, Refused{"Infinity", "inf", nan_}, Refused{"NaN", "nan", nan_},
        Refused{"Hex", "0x10", nan_}, Refused{"ExponentWithoutDigits", "1e", nan_},
        Refused{"ExponentAlone", "e5", nan_}, Refused{"ExponentWithPoint", "1e2.5", nan_},
        Refused{"FullWidthComma", "0，5", nan_}, Refused{"ChineseNumeral", "三", nan_},
        Refused{"InvalidUtf8", "1\xff", nan_}, Refused{"TruncatedUtf8", "\xef\xbc", nan_},
        Refused{"NulInside", std::string("1\0", 2), nan_},
        Refused{"BeyondLargestDouble", "1.7976931348623159e308", overflow},
        Refused{"HugeExponent", "1e400", overflow}, Refused{"NegativeHuge", "-1e400", overflow},
        Refused{"ManyDigits", std::string(400, '9'), overflow},
        Refused{"ExponentBeyondAnyInteger", "1e99999999999999999999999", overflow}),
    [](const auto& info) { return info.param.name; });

// Restores the C library's numeric locale however the test ends.
class NumericLocale {
public:
    // With a null pointer setlocale only reports the current locale. The answer is copied into a
    // string because the next call may overwrite the buffer it points to.
    explicit NumericLocale(const char* name)
        : m_saved(std::setlocale(LC_NUMERIC, nullptr))
        , m_active(std::setlocale(LC_NUMERIC, name) != nullptr) {}
    ~NumericLocale() { std::setlocale(LC_NUMERIC, m_saved.c_str()); }
    // False when setlocale knew no such name; the locale is then unchanged.
    bool active() const { return m_active; }

private:
    // Members are initialised in the order they are declared, so this has to stay before m_active.
    // Otherwise the new locale would be saved as the old one.
    std::string m_saved;
    bool m_active;
};

TEST(ReadNumber, IgnoresADecimalCommaLocale) {
    // CTest builds de_DE.UTF-8 into the build folder and points LOCPATH at it; Windows knows
    // the German locale by its own names.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de-DE", "German_Germany.1252"}) {
        // Lives for one pass of the loop, so the former locale is back before the next name is
        // tried.
        NumericLocale locale(name);
        // A known name isn't enough: without a decimal comma in force the checks below would prove
        // nothing.
        if (!locale.active() || std::localeconv()->decimal_point[0] != ',')
            continue;
        // A reader that followed the locale would stop at the point in "0.5" and accept "0,5".
        EXPECT_EQ(std::get<double>(readNumber("0.5")), 0.5) << name;
        EXPECT_TRUE(std::holds_alternative<FailureCause>(readNumber("0,5"))) << name;
        return;
    }
    // Reached when no name gave a decimal comma. The test fails instead of passing without having
    // checked anything.
    FAIL() << "no locale with a decimal comma: run the tests through CTest, which makes one";
}

} // namespace
} // namespace varnholt
