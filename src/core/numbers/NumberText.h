#pragma once
// Invariant-culture reading of numbers in design text and saves: full stop as decimal point, no grouping.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorbit::NumberText {

// The text without white space (ASCII and Unicode spaces) at both ends.
std::string_view Trim(std::string_view text);
// Whether the text is empty or only white space.
inline bool IsBlank(std::string_view text) { return Trim(text).empty(); }
// The text with every "," removed (thousands separators).
std::string RemoveCommas(std::string_view text);

// Float style: surrounding white space, leading sign, decimal point, exponent. None when unreadable.
std::optional<double> ParseDouble(std::string_view text);
// Float style rounded once to single precision. None when unreadable.
std::optional<float> ParseSingle(std::string_view text);
// Integer style: surrounding white space and a leading sign. None when unreadable or out of range.
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);

}  // namespace quorbit::NumberText
