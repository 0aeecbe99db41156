/*
 * Does arithmetic, parsing and formatting on decimal mantissa and exponent pairs whose range far
 * exceeds that of a double. Results that may leave the [1, 10) mantissa range go through
 * Normalize, which restores it and handles exponent overflow, so comparison can look at the
 * exponents first. Addition and subtraction align the smaller operand by the exponent gap, while
 * multiplying two numbers adds logarithms. Parsing tries the exponent form, then plain digits,
 * then an exact decimal and finally a double.
 */
#include "core/numbers/BigNumber.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/numbers/NumberText.h"
#include "engine/math/Decimal.h"

namespace quorbit {
namespace {

// A double reproduces any 15 significant decimal digits; further digits may be noise.
constexpr int kSignificantDigits = 15;
// Exponent gaps beyond this drop the smaller operand: its digits fall below double precision.
constexpr int64_t kMaxAddedExponentGap = 15;
// 2^63 is exact as a double, while the largest 64-bit integer is not. Converting a double of this
// size or more to int64_t is undefined, so values are compared with it first.
constexpr double kTwoTo63 = 9223372036854775808.0;

bool IsUsableMantissa(double value) { return std::isfinite(value) && value > 0; }

// Writes the mantissa in [1, 10) with at most 15 significant digits, midpoints away from zero, no trailing
// zeros ("0.###############") and returns the end; out has room for 17 characters. Kept here until the
// engine's text formatting covers custom patterns. Built in place: gold is written at every payment.
char* WriteMantissa(double mantissa, char* out) {
    // A double in [1, 10) has at most 52 binary places and therefore at most 52 decimals. Sixty
    // decimals show its exact value, so the rounding below is not misled by an earlier rounding.
    char exact[96];
    std::snprintf(exact, sizeof exact, "%.60e", mantissa);
    // One place in front for a carry out of the first digit.
    char digits[kSignificantDigits + 1];
    char* first = digits + 1;
    int seen = 0;
    bool roundUp = false;
    for (const char* p = exact; *p != '\0' && *p != 'e'; ++p) {
        if (*p < '0' || *p > '9') continue;
        if (seen < kSignificantDigits)
            first[seen] = *p;
        else if (seen == kSignificantDigits)
            roundUp = *p >= '5';
        ++seen;
    }
    char* last = digits + kSignificantDigits + 1;
    // Trailing nines turn to zeros until a digit can take the carry. For 9.999999999999999 all
    // fifteen kept digits are nines, so the spare place in front receives a 1.
    if (roundUp) {
        char* i = last;
        while (i > first && i[-1] == '9') *--i = '0';
        if (i == first)
            *--first = '1';
        else
            ++i[-1];
    }
    // After such a carry the whole part has two digits, and the text is "10".
    char* point = first + (first == digits ? 2 : 1);
    while (last > point && last[-1] == '0') --last;
    out = std::copy(first, point, out);
    if (last == point) return out;
    *out++ = '.';
    return std::copy(point, last, out);
}

}  // namespace

BigNumber::BigNumber(double mantissa, int32_t exponent) : BigNumber(Normalize(mantissa, exponent)) {}

BigNumber BigNumber::Normalize(double mantissa, int64_t exponent) {
    if (!IsUsableMantissa(mantissa)) return Zero;
    while (mantissa >= 10) {
        mantissa /= 10;
        ++exponent;
    }
    while (mantissa < 1) {
        mantissa *= 10;
        --exponent;
    }
    // A wrapped exponent would turn a huge value tiny and back; saturate instead.
    if (exponent > std::numeric_limits<int32_t>::max()) {
        // The largest double below 10 keeps the saturated value inside the mantissa range.
        return BigNumber(Raw{}, std::nextafter(10.0, 0.0), std::numeric_limits<int32_t>::max());
    }
    if (exponent < std::numeric_limits<int32_t>::min()) return Zero;
    return BigNumber(Raw{}, mantissa, static_cast<int32_t>(exponent));
}

BigNumber BigNumber::FromLong(int64_t value) { return FromDouble(static_cast<double>(value)); }

BigNumber BigNumber::FromDouble(double value) {
    if (!IsUsableMantissa(value)) return Zero;
    // For 1234.5 the logarithm is about 3.09, giving exponent 3 and mantissa 1.2345. Near a power
    // of ten the floor can be off by one, which Normalize corrects.
    auto exponent = static_cast<int32_t>(std::floor(std::log10(value)));
    // 10^exponent underflows for subnormal values; scale them up first.
    if (exponent < -300) return Normalize((value * 1e300) / std::pow(10.0, exponent + 300), exponent);
    return Normalize(value / std::pow(10.0, exponent), exponent);
}

BigNumber BigNumber::FromLog10(double logarithm) {
    if (std::isnan(logarithm) || logarithm <= -2147483647.0) return Zero;
    logarithm = std::min(logarithm, 2147483646.0);
    // Only the fraction is raised to a power, so huge exponents do not overflow: 6.30103 gives
    // about 2 with exponent 6, and -0.5 gives about 3.162 with exponent -1.
    double whole = std::floor(logarithm);
    return Normalize(std::pow(10.0, logarithm - whole), static_cast<int64_t>(whole));
}

BigNumber BigNumber::Parse(std::string_view value) {
    BigNumber number;
    TryParse(value, number);
    return number;
}

bool BigNumber::TryParse(std::string_view value, BigNumber& number) {
    number = Zero;
    std::string text = NumberText::RemoveCommas(NumberText::Trim(value));
    if (text.empty()) return false;

    size_t e = text.find_first_of("eE");
    // At least one character must stand before the "e". If either side is unreadable, the text
    // goes on to the later attempts.
    if (e != std::string::npos && e >= 1) {
        auto mantissa = NumberText::ParseDouble(std::string_view(text).substr(0, e));
        auto exponent = NumberText::ParseInt32(std::string_view(text).substr(e + 1));
        if (mantissa && exponent) {
            number = Normalize(*mantissa, *exponent);
            return !number.IsZero();
        }
    }
    if (TryParseDigits(text, number)) return true;
    if (auto exact = engine::Decimal::TryParse(text)) {
        // A readable negative number counts as a success with the value zero.
        if (exact->IsZero() || exact->IsNegative()) return true;
        int digitCount = exact->DigitCount();
        // Moves the point behind the first digit while the number is still decimal: 123.45 has
        // five digits and scale 2, so it becomes 1.2345 with exponent 5 - 1 - 2 = 2.
        number = Normalize(exact->WithScale(digitCount - 1).ToDouble(), digitCount - 1 - exact->Scale());
        return true;
    }
    if (auto plain = NumberText::ParseDouble(text)) {
        number = FromDouble(*plain);
        return true;
    }
    return false;
}

// Takes the exponent from the length of the text, so even very long integers fit: "00012345" has
// five significant digits and gives 1.2345 with exponent 4. Digits after the sixteenth are
// dropped. Other characters return false before number is written.
bool BigNumber::TryParseDigits(std::string_view text, BigNumber& number) {
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    size_t first = text.find_first_not_of('0');
    if (first == std::string_view::npos) {
        number = Zero;
        return true;
    }
    std::string_view significant = text.substr(first);
    size_t kept = std::min<size_t>(16, significant.size());
    double leading = *NumberText::ParseDouble(significant.substr(0, kept));
    number = Normalize(leading / std::pow(10.0, static_cast<double>(kept - 1)),
                       static_cast<int64_t>(significant.size()) - 1);
    return true;
}

BigNumber operator+(const BigNumber& a, const BigNumber& b) {
    if (a.IsZero()) return b;
    if (b.IsZero()) return a;
    const BigNumber& larger = a.CompareTo(b) >= 0 ? a : b;
    const BigNumber& smaller = a.CompareTo(b) >= 0 ? b : a;
    // The gap is taken in 64 bits because the difference of two 32-bit exponents can overflow. For
    // 5e3 + 2e2 it is 1, and the sum is 5 + 0.2 = 5.2 with exponent 3.
    int64_t gap = int64_t{larger.exponent_} - smaller.exponent_;
    if (gap > kMaxAddedExponentGap) return larger;
    return BigNumber::Normalize(larger.mantissa_ + smaller.mantissa_ / std::pow(10.0, static_cast<double>(gap)),
                                larger.exponent_);
}

BigNumber operator-(const BigNumber& a, const BigNumber& b) {
    if (b.IsZero()) return a;
    // Past this check the difference is positive. Nearly equal operands leave a small mantissa,
    // which Normalize shifts up: 1e3 - 9.99e2 gives 0.001 with exponent 3, which becomes 1e0.
    if (a.CompareTo(b) <= 0) return BigNumber::Zero;
    int64_t gap = int64_t{a.exponent_} - b.exponent_;
    if (gap > kMaxAddedExponentGap) return a;
    return BigNumber::Normalize(a.mantissa_ - b.mantissa_ / std::pow(10.0, static_cast<double>(gap)), a.exponent_);
}

BigNumber operator*(const BigNumber& a, const BigNumber& b) {
    if (a.IsZero() || b.IsZero()) return BigNumber::Zero;
    // 2e3 times 3e4 adds up to about 7.778, which FromLog10 turns into about 6e7. Products beyond
    // the range stop at its cap, 1e2147483646.
    double logarithm = ((std::log10(a.mantissa_) + a.exponent_) + std::log10(b.mantissa_)) + b.exponent_;
    return BigNumber::FromLog10(logarithm);
}

BigNumber operator*(const BigNumber& a, double multiplier) {
    if (a.IsZero() || !IsUsableMantissa(multiplier)) return BigNumber::Zero;
    // The mantissa is at least 1, so a tiny multiplier cannot make the product underflow to zero.
    double product = a.mantissa_ * multiplier;
    if (std::isinf(product)) {
        // A factor near the top of the double range would overflow the product to zero; split it first.
        BigNumber factor = BigNumber::FromDouble(multiplier);
        return BigNumber::Normalize(a.mantissa_ * factor.mantissa_, int64_t{a.exponent_} + factor.exponent_);
    }
    return BigNumber::Normalize(product, a.exponent_);
}

float BigNumber::Ratio01(const BigNumber& denominator) const {
    if (denominator.IsZero()) return 1.0f;
    if (IsZero()) return 0.0f;
    int64_t gap = int64_t{exponent_} - denominator.exponent_;
    // With mantissas in [1, 10), a larger exponent alone means a ratio above 1, and a gap below -7
    // means one under 1e-7. In between, 5e2 over 2e3 gives 0.25 * 10^-1 * 10, computed as 2.5 *
    // 0.1 = 0.25.
    if (gap > 0) return 1.0f;
    if (gap < -7) return 0.0f;
    double ratio = (mantissa_ / denominator.mantissa_) * std::pow(10.0, static_cast<double>(gap));
    if (ratio <= 0) return 0.0f;
    return static_cast<float>(std::min(ratio, 1.0));
}

int64_t BigNumber::ToLongClamped() const {
    constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
    if (IsZero()) return 0;
    // From 1e19 upwards the value exceeds 2^63, about 9.22e18, so the power need not be computed.
    if (exponent_ > 18) return kLargest;
    double value = mantissa_ * std::pow(10.0, exponent_);
    if (value >= kTwoTo63) return kLargest;
    if (value <= 0) return 0;
    value += std::max(1.0, std::abs(value)) * 1e-12;
    if (value >= kTwoTo63) return kLargest;
    return static_cast<int64_t>(std::floor(value));
}

std::string BigNumber::ToString() const {
    if (IsZero()) return "0";
    // At most 17 characters of mantissa, the "e" and 11 for a signed 32-bit exponent make 29.
    char text[32];
    char* end = WriteMantissa(mantissa_, text);
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text, exponent_).ptr;
    return std::string(text, end);
}

int BigNumber::CompareTo(const BigNumber& other) const {
    // Zero is handled before the exponents are compared: its stored exponent is 0, which would
    // rank it above 5e-1.
    if (IsZero() && other.IsZero()) return 0;
    if (IsZero()) return -1;
    if (other.IsZero()) return 1;
    if (exponent_ == other.exponent_) return mantissa_ < other.mantissa_ ? -1 : (mantissa_ > other.mantissa_ ? 1 : 0);
    return exponent_ < other.exponent_ ? -1 : 1;
}

bool BigNumber::Equals(const BigNumber& other) const {
    return exponent_ == other.exponent_ && std::abs(mantissa_ - other.mantissa_) <= MinComparableMantissa;
}

int32_t BigNumber::GetHashCode() const {
    auto bits = std::bit_cast<uint64_t>(mantissa_);
    auto h = static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32);
    return static_cast<int32_t>((h * 397u) ^ static_cast<uint32_t>(exponent_));
}

}  // namespace quorbit
