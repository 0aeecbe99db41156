#pragma once
// Invariant number parsing of a whole text: surrounding white space (space, tab, line breaks) and
// one leading "+" or "-" are allowed; thousands separators, other trailing text and hexadecimal
// forms are not. Each returns nothing when the text does not parse.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Decimal point and exponent allowed ("1.5", ".5", "5.", "-2e-3"), as are "NaN", "Infinity" and
// "-Infinity" in any case. Magnitudes beyond the type's range give an infinity, tiny ones zero.
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);
// Digits only; nothing when the value lies outside the 64-bit range.
std::optional<std::int64_t> TryParseInt64(std::string_view text);

}  // namespace engine
