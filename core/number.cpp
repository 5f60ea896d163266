#include "number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace varnholt {
namespace {

struct Alias {
    std::string_view utf8;
    char ascii;
};

// What a Chinese input method types in place of the ASCII characters of a number.
// clang-format off
constexpr std::array<Alias, 17> inputMethodAliases{{
    {"０", '0'}, {"１", '1'}, {"２", '2'}, {"３", '3'}, {"４", '4'},
    {"５", '5'}, {"６", '6'}, {"７", '7'}, {"８", '8'}, {"９", '9'},
    {"．", '.'}, {"。", '.'}, {"＋", '+'}, {"－", '-'}, {"　", ' '},
    {"ｅ", 'e'}, {"Ｅ", 'E'},
}};
// clang-format on
// The table holds the UTF-8 bytes that the text fields hand over. A compiler that reads or writes
// these literals in another code page (cl.exe without /utf-8 on a Chinese Windows) makes other
// bytes of them, and no full-width character would match: such a build stops here.
static_assert(std::string_view{"０"} == "\xEF\xBC\x90",
              "the core's sources are UTF-8 and must be compiled as such (cl.exe: /utf-8)");

// Maps the text to ASCII; false when it holds a character that no number contains.
bool toAscii(std::string_view text, std::string& ascii) {
    ascii.clear();
    ascii.reserve(text.size());
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.front());
        if (byte < 0x80) {
            ascii.push_back(text.front());
            text.remove_prefix(1);
            continue;
        }
        const auto alias =
            std::find_if(inputMethodAliases.begin(), inputMethodAliases.end(),
                         [text](const Alias& a) { return text.starts_with(a.utf8); });
        if (alias == inputMethodAliases.end())
            return false;
        ascii.push_back(alias->ascii);
        text.remove_prefix(alias->utf8.size());
    }
    return true;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

struct NumberShape {
    bool negative = false;
    std::string_view digits;   // mantissa, sign removed: digits and at most one point
    std::int64_t exponent = 0; // saturated, so that a long exponent cannot wrap
};

constexpr std::int64_t exponentLimit = 1'000'000'000;

bool parseShape(std::string_view text, NumberShape& shape) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        shape.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const auto mantissaEnd = text.find_first_of("eE");
    shape.digits = text.substr(0, mantissaEnd);
    const auto digitCount = std::count_if(shape.digits.begin(), shape.digits.end(), isDigit);
    const auto pointCount = std::count(shape.digits.begin(), shape.digits.end(), '.');
    if (digitCount == 0 || pointCount > 1 ||
        digitCount + pointCount != static_cast<std::ptrdiff_t>(shape.digits.size()))
        return false;
    if (mantissaEnd == std::string_view::npos)
        return true;

    std::string_view exponent = text.substr(mantissaEnd + 1);
    bool negativeExponent = false;
    if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
        negativeExponent = exponent.front() == '-';
        exponent.remove_prefix(1);
    }
    if (exponent.empty() || !std::all_of(exponent.begin(), exponent.end(), isDigit))
        return false;
    for (const char c : exponent)
        shape.exponent = std::min(shape.exponent * 10 + (c - '0'), exponentLimit);
    if (negativeExponent)
        shape.exponent = -shape.exponent;
    return true;
}

// True when the number's magnitude is below 1 (its first significant digit stands after the
// point, counting the exponent): a value out of a double's range is then too small, not too large.
bool belowOne(const NumberShape& shape) {
    const auto point = std::min(shape.digits.find('.'), shape.digits.size());
    const auto firstSignificant = shape.digits.find_first_of("123456789");
    if (firstSignificant == std::string_view::npos)
        return true;
    // Saturate to stay far from overflow with texts of any length.
    const auto clamp = [](std::ptrdiff_t n) {
        return static_cast<std::int64_t>(
            std::min<std::ptrdiff_t>(n, static_cast<std::ptrdiff_t>(exponentLimit)));
    };
    std::int64_t magnitude = 0; // decimal exponent of the first significant digit
    if (firstSignificant < point)
        magnitude = clamp(static_cast<std::ptrdiff_t>(point - firstSignificant)) - 1;
    else
        magnitude = -clamp(static_cast<std::ptrdiff_t>(firstSignificant - point));
    return magnitude + shape.exponent < 0;
}

} // namespace

std::variant<double, FailureCause> readNumber(std::string_view text) {
    std::string ascii;
    if (!toAscii(text, ascii))
        return FailureCause::notANumber;
    NumberShape shape;
    const std::string_view trimmed = trimBlanks(ascii);
    if (!parseShape(trimmed, shape))
        return FailureCause::notANumber;

    // from_chars takes no "+" sign; the grammar has been checked above.
    const std::string_view unsigned_ = trimmed.substr(trimmed.find_first_not_of("+-"));
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(unsigned_.data(), unsigned_.data() + unsigned_.size(), value);
    if (error == std::errc::result_out_of_range) {
        if (!belowOne(shape))
            return FailureCause::overflow;
        value = 0.0;
    } else if (error != std::errc{} || end != unsigned_.data() + unsigned_.size()) {
        return FailureCause::notANumber;
    }
    return shape.negative ? -value : value;
}

} // namespace varnholt
