/*
 * Turns a whole piece of text into a float, a double or a 64-bit integer, whatever the locale.
 * Both paths trim the view, take one sign off and hand the rest to std::from_chars, which has to
 * consume all of it; the sign is applied at the end. Floating values out of range become an
 * infinity or zero, while integers out of range give nothing. The functions share no state and
 * work on views into the caller's text.
 */
#include "engine/text/NumberParse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace engine {
namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Takes one leading sign off; true when it was a minus.
bool TakeSign(std::string_view& text) {
    if (text.empty() || (text.front() != '+' && text.front() != '-')) return false;
    const bool negative = text.front() == '-';
    text.remove_prefix(1);
    return negative;
}

// Folds only the first argument, and only A to Z, so the word has to be given in lower case.
bool EqualsIgnoreCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != word[i]) return false;
    }
    return true;
}

// True when a decimal text too large or too small for the type is large: its decimal exponent
// (position of the first non-zero digit plus the written exponent) is above zero.
bool IsHugeMagnitude(std::string_view body) {
    long long exponent = 0;
    const std::size_t e = body.find_first_of("eE");
    if (e != std::string_view::npos) {
        std::string_view tail = body.substr(e + 1);
        const bool negative = TakeSign(tail);
        // Saturate: only the sign of the sum matters.
        for (char c : tail) exponent = std::min<long long>(exponent * 10 + (c - '0'), 1'000'000'000LL);
        if (negative) exponent = -exponent;
    }
    const std::string_view mantissa = body.substr(0, e);
    // Without a point, find returns npos and the minimum places the point after the last digit.
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstNonZero = mantissa.find_first_of("123456789");
    // "123.4" gives 3 and "0.001" gives -2, as in 0.1234e3 and 0.1e-2. So "1e400" sums to 401 and
    // counts as huge, while "1e-400" sums to -399 and does not.
    const long long position = firstNonZero < point ? static_cast<long long>(point - firstNonZero)
                                                    : -static_cast<long long>(firstNonZero - point - 1);
    return position + exponent > 0;
}

template <class T>
std::optional<T> ParseFloating(std::string_view text) {
    text = Trim(text);
    const bool negative = TakeSign(text);
    const T sign = negative ? T(-1) : T(1);
    if (EqualsIgnoreCase(text, "infinity")) return sign * std::numeric_limits<T>::infinity();
    // A sign taken off before "nan" has no effect on the result.
    if (EqualsIgnoreCase(text, "nan")) return std::numeric_limits<T>::quiet_NaN();
    // from_chars alone would take "inf", "nan(…)" and a second sign; only plain decimals go to it.
    if (text.empty() || !(text.front() == '.' || (text.front() >= '0' && text.front() <= '9'))) return std::nullopt;
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Checked before the range error, so that "1e999x" is refused and not read as infinity.
    if (end != text.data() + text.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        value = IsHugeMagnitude(text) ? std::numeric_limits<T>::infinity() : T(0);
    } else if (ec != std::errc{}) {
        return std::nullopt;
    }
    // The product keeps the sign of a zero: "-0" and "-1e-400" both give -0.0.
    return sign * value;
}

}  // namespace

std::optional<float> TryParseFloat(std::string_view text) { return ParseFloating<float>(text); }
std::optional<double> TryParseDouble(std::string_view text) { return ParseFloating<double>(text); }

std::optional<std::int64_t> TryParseInt64(std::string_view text) {
    text = Trim(text);
    const bool negative = TakeSign(text);
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    constexpr std::uint64_t kMaxPositive = std::numeric_limits<std::int64_t>::max();
    // The negative side reaches one further: 9223372036854775808 passes only after a minus.
    if (magnitude > kMaxPositive + (negative ? 1 : 0)) return std::nullopt;
    // Negates in unsigned arithmetic, where 2^63 maps to itself and converts to the smallest
    // int64, a value whose magnitude no int64 can hold.
    if (negative) return static_cast<std::int64_t>(~magnitude + 1);
    return static_cast<std::int64_t>(magnitude);
}

}  // namespace engine
