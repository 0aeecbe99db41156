#pragma once
// Text rules shared by the idle values: ids and keys come from design tables, where
// stray Unicode spaces (no-break spaces from spreadsheets) are common.

#include <string>
#include <string_view>

namespace halvicorn::idle::detail {

// The text without leading and trailing Unicode white space.
std::string Trimmed(std::string_view text);

// True when the text is empty or only Unicode white space.
bool IsBlank(std::string_view text);

// Code point by code point comparison after simple upper-case mapping (culture-free).
bool EqualsIgnoreCase(std::string_view left, std::string_view right);

}  // namespace halvicorn::idle::detail
