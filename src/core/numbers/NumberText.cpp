/*
 * Trims text and reads numbers from it. The floating-point readers let FloatStyleCore check the
 * whole shape first and only then convert with the C library; the integer readers share one
 * template over from_chars. These readers skip ASCII white space only, whereas Trim also removes
 * Unicode spaces, so text that may carry those has to go through Trim first.
 */
#include "core/numbers/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace quorbit::NumberText {
namespace {

// UTF-8 encodings of the Unicode space separators and line/paragraph separators that trimming removes.
constexpr std::string_view kUnicodeSpaces[] = {
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83",
    "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A",
    "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80",
};

bool IsNumberWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Gives the byte length of the one space character at the front, or 0 when there is none, which is
// what ends the loop in Trim.
size_t SpaceAtStart(std::string_view text) {
    if (text.empty()) return 0;
    if (IsNumberWhite(text.front())) return 1;
    for (std::string_view space : kUnicodeSpaces) {
        if (text.starts_with(space)) return space.size();
    }
    return 0;
}

size_t SpaceAtEnd(std::string_view text) {
    if (text.empty()) return 0;
    if (IsNumberWhite(text.back())) return 1;
    for (std::string_view space : kUnicodeSpaces) {
        // Each listed sequence begins with a UTF-8 lead byte, so in valid text a match cannot
        // start inside another character.
        if (text.ends_with(space)) return space.size();
    }
    return 0;
}

std::string_view TrimNumberWhite(std::string_view text) {
    while (!text.empty() && IsNumberWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsNumberWhite(text.back())) text.remove_suffix(1);
    return text;
}

// The float-style core of the text (sign, digits, point, exponent) without its white space, or none.
std::optional<std::string_view> FloatStyleCore(std::string_view text) {
    text = TrimNumberWhite(text);
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    // Digits on both sides of the point count together, so ".5" and "5." pass while "." and "-" do
    // not.
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
        // An exponent mark needs at least one digit; "1e" and "1e+" are refused.
        if (exponentDigits == 0) return std::nullopt;
    }
    // Left-over characters refuse the whole text. Without this, strtod would read "1,000" as 1 and
    // ignore the rest.
    if (i != text.size()) return std::nullopt;
    return text;
}

template <typename Integer>
std::optional<Integer> ParseInteger(std::string_view text) {
    text = TrimNumberWhite(text);
    // from_chars takes a minus but no plus, so the plus is removed here. The second sign check
    // keeps "+-5" from being read as -5.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-') || text.starts_with('+')) return std::nullopt;
    }
    Integer value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses partly read text such as "12x"; the error check also covers overflow,
    // so 2147483648 is none as int32_t but reads as int64_t.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string_view Trim(std::string_view text) {
    // One step removes one character, so the loop handles ASCII and Unicode spaces in any mix. The
    // result is a view into the caller's text and must not outlive it.
    for (size_t n = SpaceAtStart(text); n > 0; n = SpaceAtStart(text)) text.remove_prefix(n);
    for (size_t n = SpaceAtEnd(text); n > 0; n = SpaceAtEnd(text)) text.remove_suffix(n);
    return text;
}

std::string RemoveCommas(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        // Commas go wherever they stand, without a check of the grouping: "1,2" becomes "12".
        if (c != ',') result.push_back(c);
    }
    return result;
}

std::optional<double> ParseDouble(std::string_view text) {
    auto core = FloatStyleCore(text);
    if (!core) return std::nullopt;
    // strtod needs a terminating null, which a view does not promise. Text too large for a double,
    // such as "1e999", gives infinity and not none.
    std::string copy(*core);
    return std::strtod(copy.c_str(), nullptr);
}

std::optional<float> ParseSingle(std::string_view text) {
    auto core = FloatStyleCore(text);
    if (!core) return std::nullopt;
    std::string copy(*core);
    return std::strtof(copy.c_str(), nullptr);
}

std::optional<int32_t> ParseInt32(std::string_view text) { return ParseInteger<int32_t>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return ParseInteger<int64_t>(text); }

}  // namespace quorbit::NumberText
