#pragma once

#include <optional>
#include <string>

namespace varnholt {

// The result text: 15 significant digits in plain decimal, no trailing zeros, "0" for either
// zero. Magnitudes of 1e15 and above or below 1e-5 would need filling zeros; they are written as
// a mantissa of up to 15 significant digits, "e", a sign and at least two exponent digits
// ("1.23456789012345e+15", "-2.5e-07"), which readNumber reads back; for that, the few values
// within a rounding step of the largest double are rounded down ("1.79769313486231e+308"). Empty
// for infinity or NaN, which have no result text (computeDesignFlow never returns them).
std::optional<std::string> formatDesignFlow(double flowLps);

} // namespace varnholt
