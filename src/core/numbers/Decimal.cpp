#include "core/numbers/Decimal.h"

#include <cassert>
#include <string>

#include "core/numbers/NumberText.h"

namespace quorbit {
namespace {

__extension__ typedef unsigned __int128 Uint128;

// The coefficient is split into 64 low and 32 high bits. The limit is about 7.9e28, so 29 digits
// can fit but need not; the digit cap also keeps the 128-bit sum from overflowing.
constexpr Uint128 kCoefficientLimit = Uint128{1} << 96;
constexpr int kMaxDigits = 29;

constexpr double kPowersOfTen[Decimal::MaxScale + 1] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14,
    1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28,
};

// Keeps the first `keep` digits, rounding to nearest with ties to even on the dropped ones.
std::string RoundDigits(const std::string& digits, int64_t keep) {
    // Keeping two digits, "125" gives "12", "135" gives "14" and "1251" gives "13". A carry
    // through nines adds a digit: "996" gives "100". A negative count means the value is below
    // half of the last place, so nothing remains.
    if (keep < 0) return {};
    if (keep >= static_cast<int64_t>(digits.size())) return digits;
    std::string kept = digits.substr(0, static_cast<size_t>(keep));
    char next = digits[static_cast<size_t>(keep)];
    bool tailNonZero = digits.find_first_not_of('0', static_cast<size_t>(keep) + 1) != std::string::npos;
    bool lastOdd = !kept.empty() && ((kept.back() - '0') % 2 == 1);
    bool up = next > '5' || (next == '5' && (tailNonZero || lastOdd));
    if (!up) return kept;
    for (size_t i = kept.size(); i-- > 0;) {
        if (kept[i] != '9') {
            ++kept[i];
            return kept;
        }
        kept[i] = '0';
    }
    return "1" + kept;
}

std::optional<Uint128> ToCoefficient(const std::string& digits) {
    if (static_cast<int>(digits.size()) > kMaxDigits) return std::nullopt;
    Uint128 value = 0;
    for (char c : digits) value = value * 10 + static_cast<unsigned>(c - '0');
    if (value >= kCoefficientLimit) return std::nullopt;
    return value;
}

}  // namespace

std::optional<Decimal> Decimal::TryParse(std::string_view text) {
    auto split = NumberText::SplitFloatStyle(text);
    if (!split) return std::nullopt;
    std::string digits = split->digits;
    if (digits.empty()) return Decimal();
    int64_t scale = static_cast<int64_t>(digits.size()) - split->pointPosition;
    if (scale < 0) {
        // Checked before padding, so a huge exponent cannot make the string grow without bound.
        if (split->pointPosition > kMaxDigits) return std::nullopt;
        digits.append(static_cast<size_t>(-scale), '0');
        scale = 0;
    }
    if (scale > MaxScale) {
        digits = RoundDigits(digits, static_cast<int64_t>(digits.size()) - (scale - MaxScale));
        scale = MaxScale;
    }
    std::optional<Uint128> coefficient = digits.empty() ? Uint128{0} : ToCoefficient(digits);
    // Each pass gives up one decimal place to shrink the coefficient. At scale 0 only whole digits
    // are left, and dropping one would change the magnitude, so parsing fails.
    while (!coefficient) {
        if (scale == 0) return std::nullopt;
        digits = RoundDigits(digits, static_cast<int64_t>(digits.size()) - 1);
        --scale;
        coefficient = ToCoefficient(digits);
    }
    Decimal result;
    result.low_ = static_cast<uint64_t>(*coefficient);
    result.high_ = static_cast<uint32_t>(*coefficient >> 64);
    result.scale_ = static_cast<int>(scale);
    result.negative_ = split->negative;
    return result;
}

int Decimal::DigitCount() const {
    Uint128 value = (Uint128{high_} << 64) | low_;
    int count = 0;
    for (; value != 0; value /= 10) ++count;
    return count;
}

// Keeps the coefficient and moves only the point, so the value changes: 123.45 with scale 4
// becomes 1.2345.
Decimal Decimal::WithScale(int scale) const {
    assert(scale >= 0 && scale <= MaxScale && "decimal scale must be 0 to 28");
    Decimal result = *this;
    result.scale_ = scale;
    return result;
}

double Decimal::ToDouble() const {
    double value =
        (static_cast<double>(low_) + static_cast<double>(high_) * 18446744073709551616.0) / kPowersOfTen[scale_];
    return negative_ ? -value : value;
}

}  // namespace quorbit
