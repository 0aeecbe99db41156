#include "engine/math/Decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

void StripLeadingZeros(std::string& text) {
    const std::size_t first = text.find_first_not_of('0');
    text.erase(0, first == std::string::npos ? text.size() - 1 : first);
    if (text.empty()) text = "0";
}

// Drops `count` trailing digits, rounding ties to even; true when that carried into a new leading digit.
bool DropRounded(std::string& text, std::size_t count) {
    if (count == 0) return false;
    const std::string dropped = text.substr(text.size() - count);
    text.resize(text.size() - count);
    if (text.empty()) text = "0";
    const bool restNonZero = dropped.find_first_not_of('0', 1) != std::string::npos;
    const bool aboveHalf = dropped[0] > '5' || (dropped[0] == '5' && restNonZero);
    const bool tie = dropped[0] == '5' && !aboveHalf;
    const bool oddLast = (text.back() - '0') % 2 == 1;
    if (!aboveHalf && !(tie && oddLast)) return false;
    std::size_t i = text.size();
    while (i > 0 && text[i - 1] == '9') text[--i] = '0';
    if (i == 0) {
        text.insert(text.begin(), '1');
        return true;
    }
    ++text[i - 1];
    return false;
}

}  // namespace

Decimal::Decimal(bool negative, Coefficient coefficient, int scale)
    : negative_(negative && coefficient != 0), scale_(scale), coefficient_(coefficient) {}

Decimal::Decimal(std::int64_t coefficient, int scale) {
    if (scale < 0 || scale > MaxScale) throw std::out_of_range("Decimal: the scale must lie in 0–28");
    negative_ = coefficient < 0;
    // Magnitude through unsigned arithmetic so that the smallest value has one.
    const auto bits = static_cast<std::uint64_t>(coefficient);
    coefficient_ = coefficient < 0 ? ~bits + 1 : bits;
    scale_ = scale;
}

std::string Decimal::CoefficientDigits() const {
    if (coefficient_ == 0) return "0";
    std::string text;
    for (Coefficient rest = coefficient_; rest != 0; rest /= 10) text.push_back(static_cast<char>('0' + rest % 10));
    std::reverse(text.begin(), text.end());
    return text;
}

std::string Decimal::ToString() const {
    std::string digits = CoefficientDigits();
    const auto scale = static_cast<std::size_t>(scale_);
    if (digits.size() <= scale) digits.insert(0, scale + 1 - digits.size(), '0');
    if (scale > 0) digits.insert(digits.size() - scale, 1, '.');
    return negative_ ? "-" + digits : digits;
}

int Decimal::Compare(const Decimal& a, const Decimal& b) {
    const bool aZero = a.coefficient_ == 0;
    const bool bZero = b.coefficient_ == 0;
    if (aZero && bZero) return 0;
    if (a.negative_ != b.negative_) return a.negative_ ? -1 : 1;
    // Same sign: align both coefficients to the larger scale as digit texts and compare magnitudes.
    const int scale = std::max(a.scale_, b.scale_);
    std::string da = a.CoefficientDigits() + std::string(static_cast<std::size_t>(scale - a.scale_), '0');
    std::string db = b.CoefficientDigits() + std::string(static_cast<std::size_t>(scale - b.scale_), '0');
    int magnitude = da.size() != db.size() ? (da.size() < db.size() ? -1 : 1) : da.compare(db);
    magnitude = magnitude < 0 ? -1 : (magnitude > 0 ? 1 : 0);
    return a.negative_ ? -magnitude : magnitude;
}

Decimal Decimal::operator*(const Decimal& other) const {
    const std::string a = CoefficientDigits();
    const std::string b = other.CoefficientDigits();
    std::vector<int> product(a.size() + b.size(), 0);
    for (std::size_t i = a.size(); i-- > 0;) {
        for (std::size_t j = b.size(); j-- > 0;) {
            product[i + j + 1] += (a[i] - '0') * (b[j] - '0');
        }
    }
    for (std::size_t k = product.size(); k-- > 1;) {
        product[k - 1] += product[k] / 10;
        product[k] %= 10;
    }
    std::string text;
    for (const int digit : product) text.push_back(static_cast<char>('0' + digit));
    StripLeadingZeros(text);

    int scale = scale_ + other.scale_;
    const int excess = std::max({static_cast<int>(text.size()) - MaxDigits, scale - MaxScale, 0});
    if (excess > scale) throw std::overflow_error("Decimal: the product needs more than 28 digits");
    scale -= excess;
    if (DropRounded(text, static_cast<std::size_t>(excess)) && static_cast<int>(text.size()) > MaxDigits) {
        // The carry added a digit; the one to drop is a zero, so no further rounding happens.
        if (scale == 0) throw std::overflow_error("Decimal: the product needs more than 28 digits");
        text.pop_back();
        --scale;
    }
    return FromDigits(negative_ != other.negative_, text, scale);
}

Decimal Decimal::FromFloat(float value) {
    if (!std::isfinite(value)) throw std::overflow_error("Decimal: not a finite number");
    // Seven significant digits in scientific form: "d.dddddde±x".
    std::array<char, 32> buffer{};
    const auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value), std::chars_format::scientific, 6);
    const std::string written(buffer.data(), end);
    const std::size_t e = written.find('e');
    std::string text;
    for (std::size_t i = 0; i < e; ++i)
        if (written[i] != '.') text.push_back(written[i]);
    int exponent = 0;
    const char* exponentStart = written.c_str() + e + 1;
    if (*exponentStart == '+') ++exponentStart;
    std::from_chars(exponentStart, written.c_str() + written.size(), exponent);

    int scale = static_cast<int>(text.size()) - 1 - exponent;
    while (scale > 0 && text.size() > 1 && text.back() == '0') {
        text.pop_back();
        --scale;
    }
    if (scale < 0) {
        text.append(static_cast<std::size_t>(-scale), '0');
        scale = 0;
    }
    StripLeadingZeros(text);
    if (scale > MaxScale) {
        const std::size_t drop = static_cast<std::size_t>(scale - MaxScale);
        if (drop > text.size()) return Decimal();
        DropRounded(text, drop);
        scale = MaxScale;
    }
    if (static_cast<int>(text.size()) > MaxDigits) throw std::overflow_error("Decimal: more than 28 digits");
    return FromDigits(std::signbit(value), text, scale);
}

Decimal Decimal::FromDigits(bool negative, const std::string& digits, int scale) {
    Coefficient value = 0;
    for (const char digit : digits) value = value * 10 + static_cast<unsigned>(digit - '0');
    return Decimal(negative, value, scale);
}

}  // namespace engine
