#pragma once
// Numbers as text in the invariant culture: "." before decimals, "," between groups of three,
// "-" for negatives, "NaN", "Infinity" and "-Infinity" for the special values.
//
// Formats: standard "F", "N", "D", "G", "P" and "R", each with an optional precision 0–99
// ("F" "N" "P" default to 2 decimals, "D" is for integers only and "R" for floats and doubles,
// "P" writes "n %"), or a custom pattern of "0" (digit or zero), "#" (digit if any), "." (decimal
// point), "," (grouping between placeholders; right after the last integer placeholder, a division
// by 1000), "%" (times 100), quoted or backslash-escaped literals, and any other character as
// itself. Section separators (";") and exponents ("E0") are not supported and fail.
//
// Rounding of floats and doubles: standard formats round the exact binary value to the nearest, an
// exact tie to the even digit (2.5 "F0" gives "2", 0.125 "F2" gives "0.12", and 1.005, being
// 1.00499…, "F2" gives "1.00"). Custom patterns first take 15 significant digits of a double (7 of a
// float) and round those half away from zero (2.5 "0" gives "3", 1.005 "0.00" gives "1.01").
// Integers round half away from zero. A negative double that rounds to zero keeps its sign
// ("-0.00"); integers never do.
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

// Shortest text that parses back to the same value; E notation ("1E+17", "1E-05") beyond 17 integer
// digits (9 for float) or below 0.0001.
std::string ToInvariantString(double value);
std::string ToInvariantString(float value);

}  // namespace engine
