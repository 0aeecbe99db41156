/*
 * Breaks integers, Decimals and floating-point values into a sign, significant digits and a scale,
 * and rounds that form. Floating values are printed by std::to_chars in scientific form and read
 * back by FromScientific, while integers and Decimals supply their digits directly. All routes
 * strip trailing zeros and give zero an empty digit string with scale 0. RoundDigits relies on
 * that form to recognise an exact tie, and restores it before returning.
 */
#include "engine/text/detail/DecimalDigits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace engine::detail {
namespace {

// Reads to_chars scientific output "d.dddde±x" into digits and scale.
DecimalDigits FromScientific(const char* first, const char* last, bool negative) {
    DecimalDigits number;
    number.negative = negative;
    number.floating = true;
    const char* p = std::find(first, last, 'e');
    int exponent = 0;
    // from_chars accepts a minus but no plus, so a plus is stepped over by hand.
    if (p != last) std::from_chars(p + (p[1] == '+' ? 2 : 1), last, exponent);
    // Trailing zeros go before the copy: most of the 767 digits asked for are padding, and a short
    // run stays within the string's own buffer.
    const char* end = p;
    while (end != first && (end[-1] == '0' || end[-1] == '.')) --end;
    number.digits.reserve(static_cast<std::size_t>(end - first));
    for (const char* digit = first; digit != end; ++digit)
        if (*digit != '.') number.digits.push_back(*digit);
    // The written point stands after the first digit and the scale counts from before it, hence
    // the 1: "1.25e+02" becomes 125 with scale 3, or 0.125 × 10^3.
    number.scale = number.digits.empty() ? 0 : exponent + 1;
    return number;
}

}  // namespace

DecimalDigits DigitsOf(std::uint64_t value) {
    DecimalDigits number;
    // Zero leaves early because the trimming loop below would strip its only digit and then call
    // back() on an empty string.
    if (value == 0) return number;
    std::array<char, 24> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    number.digits.assign(buffer.data(), end);
    // Taken before the zeros are trimmed, as they count towards the size: 1200 has scale 4 and
    // digits "12".
    number.scale = static_cast<int>(number.digits.size());
    while (number.digits.back() == '0') number.digits.pop_back();
    return number;
}

DecimalDigits DigitsOf(std::int64_t value) {
    // Magnitude through unsigned arithmetic so that the smallest value has one.
    const std::uint64_t magnitude =
        value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    DecimalDigits number = DigitsOf(magnitude);
    number.negative = value < 0;
    return number;
}

DecimalDigits DigitsOf(const Decimal& value) {
    DecimalDigits number;
    number.negative = value.IsNegative();
    number.digits = value.CoefficientDigits();
    // A coefficient of 1250 with scale 2 gives 4 - 2 = 2, so 12.5 is held as 0.125 × 10^2.
    number.scale = static_cast<int>(number.digits.size()) - value.Scale();
    while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
    if (number.digits.empty()) number.scale = 0;
    return number;
}

DecimalDigits ExactDigitsOf(double value) {
    // 767 significant digits hold the longest exact expansion of a double.
    std::array<char, 800> buffer{};
    // The sign is left out of the printed text, as FromScientific expects digits only, and is read
    // with signbit, which also sees -0.0.
    const double magnitude = std::fabs(value);
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                   std::chars_format::scientific, 767);
    return FromScientific(buffer.data(), end, std::signbit(value));
}

DecimalDigits ShortestDigitsOf(double value) {
    std::array<char, 40> buffer{};
    auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value), std::chars_format::scientific);
    return FromScientific(buffer.data(), end, std::signbit(value));
}

// Needs its own overload: 0.1f gives the single digit 1 here, but widened to double it would give
// 0.10000000149011612.
DecimalDigits ShortestDigitsOf(float value) {
    std::array<char, 40> buffer{};
    auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value), std::chars_format::scientific);
    return FromScientific(buffer.data(), end, std::signbit(value));
}

void RoundDigits(DecimalDigits& number, int count, Tie tie) {
    std::string& digits = number.digits;
    // Below zero the value is less than a tenth of the last kept place, so it drops to zero
    // without looking at a digit.
    if (count < 0) count = -1;
    if (static_cast<int>(digits.size()) > count) {
        bool up = false;
        if (count >= 0) {
            const auto at = static_cast<std::size_t>(count);
            const char first = digits[at];
            // With no trailing zeros held, a final 5 is a tie and a 5 with digits after it is more
            // than half.
            const bool exactHalf = first == '5' && digits.size() == at + 1;
            if (exactHalf && tie == Tie::ToEven) {
                // With no digit kept, the neighbour below is 0, which is even, so 0.5 goes to zero
                // while 1.5 goes to 2.
                up = count > 0 && (digits[at - 1] - '0') % 2 == 1;
            } else {
                up = first >= '5';
            }
        }
        digits.resize(static_cast<std::size_t>(count < 0 ? 0 : count));
        if (up) {
            while (!digits.empty() && digits.back() == '9') digits.pop_back();
            // Only nines were kept, so the carry makes a new leading digit: 9.96 to two digits
            // goes from "99" to "1" with scale 2, which is 10.
            if (digits.empty()) {
                digits.push_back('1');
                ++number.scale;
            } else {
                // Nines removed on the way became zeros, which are not stored: "1297" to three
                // digits ends as "13" with the scale unchanged.
                ++digits.back();
            }
        }
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (digits.empty()) {
        number.scale = 0;
        if (!number.floating) number.negative = false;
    }
}

}  // namespace engine::detail
