#pragma once
// Numbers as text in the invariant culture: "." before decimals, "," between groups of three,
// "-" for negatives, "NaN", "Infinity" and "-Infinity" for the special values.
//
// Formats: standard "F", "N", "D", "G", "P" and "R", each with an optional precision 0–99
// ("F" "N" "P" default to 2 decimals, "D" is for integers only, "P" writes "n %"), or a custom
// pattern of "0" (digit or zero), "#" (digit if any), "." (decimal point), "," (grouping between
// placeholders, or a division by 1000 right of the last one), "%" (times 100), quoted or
// backslash-escaped literals, and any other character as itself. Section separators (";") and
// exponents ("E0") are not supported and fail.
//
// Rounding: half away from zero, applied to the decimal digits of the value. Standard formats use
// the exact decimal value of a double (1.005 is 1.00499…, so "F2" gives "1.00"); custom patterns
// first reduce a double to 15 significant digits and a float to 7 ("0.00" of 1.005 gives "1.01").
// A negative double that rounds to zero keeps its sign ("-0.00"); integers never do.
//
// Decimals are exact: custom patterns use every digit, "G" without a precision writes ToString (with
// the decimal's scale), and "D" and "R" are unsupported.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Decimal.h"

namespace engine {

// The formatted text, or nothing when the format is malformed or unsupported for the type.
std::optional<std::string> TryFormatNumber(std::int64_t value, std::string_view format);
std::optional<std::string> TryFormatNumber(std::uint64_t value, std::string_view format);
std::optional<std::string> TryFormatNumber(double value, std::string_view format);
std::optional<std::string> TryFormatNumber(float value, std::string_view format);
std::optional<std::string> TryFormatNumber(const Decimal& value, std::string_view format);

// Shortest text that parses back to the same value; E notation ("1E+15", "1E-05") beyond 15 integer
// digits (7 for float) or below 0.0001.
std::string ToInvariantString(double value);
std::string ToInvariantString(float value);

}  // namespace engine
