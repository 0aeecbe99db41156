/*
 * Implements decimal numbers as a sign, an integer coefficient below 2^96 and a scale from 0 to
 * 28, the value being coefficient / 10^scale. Parsing, float conversion, products and sums first
 * build decimal digit text, since exact intermediate results can outgrow 128 bits. That text goes
 * through FromDigits, which rounds it and looks for a scale at which the coefficient fits. When
 * none fits, TryParse returns none, while FromFloat and the operators throw overflow_error.
 */
#include "engine/math/Decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

__extension__ using Uint128 = unsigned __int128;

constexpr Uint128 kCoefficientLimit = Uint128{1} << 96;
// 2^96 is about 7.9e28, a number of 29 digits, so longer text cannot fit.
constexpr std::size_t kMaxCoefficientDigits = 29;
// Far beyond any exponent that can matter, small enough that scales never overflow.
constexpr long long kExponentCap = 1'000'000'000'000LL;

// Doubles hold powers of ten exactly up to 1e22; the larger entries are the nearest doubles.
constexpr double kPowersOfTen[Decimal::MaxScale + 1] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14,
    1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28,
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Leaves one "0" for zero, which FromDigits relies on when it tests for it.
void StripLeadingZeros(std::string& digits) {
    const std::size_t first = digits.find_first_not_of('0');
    digits.erase(0, first == std::string::npos ? digits.size() : first);
    if (digits.empty()) digits = "0";
}

// The digits without their last `count`, rounded to nearest with ties to even on what was dropped.
std::string RoundOff(const std::string& digits, std::size_t count) {
    if (count == 0) return digits;
    // What is dropped is then less than a tenth of a unit, so it rounds to 0. With count equal to
    // the length it can still round up: "7" without its last digit gives "1".
    if (count > digits.size()) return "0";
    std::string kept = digits.substr(0, digits.size() - count);
    const char next = digits[kept.size()];
    const bool restNonZero = digits.find_first_not_of('0', kept.size() + 1) != std::string::npos;
    const bool lastOdd = !kept.empty() && (kept.back() - '0') % 2 == 1;
    if (kept.empty()) kept = "0";
    // Dropping one digit, "25" is a tie on an even digit and stays "2", while "35" goes up to "4".
    // Dropping two, "251" lies past the tie and gives "3".
    if (next < '5' || (next == '5' && !restNonZero && !lastOdd)) return kept;
    // Carries through trailing nines: "9996" without its last digit goes from "999" to "1000", one
    // digit longer than what was kept.
    std::size_t i = kept.size();
    while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
    if (i == 0) return "1" + kept;
    ++kept[i - 1];
    return kept;
}

std::optional<Uint128> ToCoefficient(const std::string& digits) {
    // Checked first, because 29 digits stay far below 2^128 and the loop therefore cannot
    // overflow.
    if (digits.size() > kMaxCoefficientDigits) return std::nullopt;
    Uint128 value = 0;
    for (const char digit : digits) value = value * 10 + static_cast<unsigned>(digit - '0');
    if (value >= kCoefficientLimit) return std::nullopt;
    return value;
}

struct WrittenNumber {
    bool negative = false;
    std::string digits;   // every digit written, point left out
    long long scale = 0;  // decimals written minus the exponent
};

// Float style: surrounding white space, one leading sign, digits with an optional point (a digit on at
// least one side), an optional exponent with its own sign; nothing else.
std::optional<WrittenNumber> ReadFloatStyle(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    WrittenNumber number;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.negative = text[i++] == '-';
    for (; i < text.size() && IsDigit(text[i]); ++i) number.digits.push_back(text[i]);
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i, ++number.scale) number.digits.push_back(text[i]);
    }
    if (number.digits.empty()) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        const std::size_t exponentStart = i;
        long long exponent = 0;
        // Digits past the cap are still consumed, so an overlong exponent reaches the end-of-text
        // check as a well-formed number.
        for (; i < text.size() && IsDigit(text[i]); ++i)
            exponent = std::min(exponent * 10 + (text[i] - '0'), kExponentCap);
        if (i == exponentStart) return std::nullopt;
        // "1.5e3" has digits "15" and scale 1 - 3 = -2; "1.5e-3" has the same digits and scale 1 +
        // 3 = 4.
        number.scale += negativeExponent ? exponent : -exponent;
    }
    if (i != text.size()) return std::nullopt;
    return number;
}

// Digit texts of equal length: the sum, one digit longer.
std::string AddDigits(const std::string& a, const std::string& b) {
    // The extra leading digit takes the final carry: "95" + "07" gives "102", and "12" + "07"
    // gives "019", whose zero FromDigits strips.
    std::string sum(a.size() + 1, '0');
    int carry = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        const int digit = (a[i] - '0') + (b[i] - '0') + carry;
        sum[i + 1] = static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    sum[0] = static_cast<char>('0' + carry);
    return sum;
}

// Digit texts of equal length with a not below b: the difference.
std::string SubtractDigits(const std::string& a, const std::string& b) {
    std::string difference(a.size(), '0');
    int borrow = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        // For "52" - "17" the last place is 2 - 7 = -5, stored as 5 with a borrow, and the first
        // is 5 - 1 - 1 = 3, giving "35". Since a is not below b, no borrow is left at the end.
        int digit = (a[i] - '0') - (b[i] - '0') - borrow;
        borrow = digit < 0 ? 1 : 0;
        difference[i] = static_cast<char>('0' + digit + 10 * borrow);
    }
    return difference;
}

}  // namespace

// Zero drops its sign here, so "-0.0" parses to a value that prints as "0.0".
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

std::optional<Decimal> Decimal::FromDigits(bool negative, std::string digits, long long scale) {
    StripLeadingZeros(digits);
    if (scale < 0) {
        // Zero leaves early, since a large exponent would otherwise make it fail the length check
        // below.
        if (digits == "0") return Decimal();
        // Checked before the zeros are appended, so a huge exponent is refused without building a
        // huge string. "15" with scale -2 passes and becomes "1500" with scale 0.
        if (digits.size() + static_cast<std::size_t>(-scale) > kMaxCoefficientDigits) return std::nullopt;
        digits.append(static_cast<std::size_t>(-scale), '0');
        scale = 0;
    }
    // Rounded once, from the digits as given, never from an already rounded value.
    for (long long dropped = std::max(scale - MaxScale, 0LL); dropped <= scale; ++dropped) {
        // The first turn drops just enough digits to bring the scale to 28, and each later turn
        // drops one more until the coefficient fits. 29 nines with scale 1 are too large, but
        // dropping one digit rounds them to 10^28 with scale 0. Past scale 0 only whole digits
        // would be left to drop, so the result is none.
        if (const std::optional<Uint128> coefficient =
                ToCoefficient(RoundOff(digits, static_cast<std::size_t>(dropped))))
            return Decimal(negative, *coefficient, static_cast<int>(scale - dropped));
    }
    return std::nullopt;
}

std::optional<Decimal> Decimal::TryParse(std::string_view text) {
    std::optional<WrittenNumber> number = ReadFloatStyle(text);
    if (!number) return std::nullopt;
    return FromDigits(number->negative, std::move(number->digits), number->scale);
}

Decimal Decimal::FromFloat(float value) {
    if (!std::isfinite(value)) throw std::overflow_error("Decimal: not a finite number");
    // Seven significant digits in scientific form: "d.dddddde±x".
    std::array<char, 32> buffer{};
    // A float in this form takes at most 12 characters, so the buffer always suffices.
    const auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value), std::chars_format::scientific, 6);
    const std::string written(buffer.data(), end);
    const std::size_t e = written.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (written[i] != '.') digits.push_back(written[i]);
    int exponent = 0;
    const char* exponentStart = written.c_str() + e + 1;
    // from_chars does not accept a leading plus sign.
    if (*exponentStart == '+') ++exponentStart;
    std::from_chars(exponentStart, written.c_str() + written.size(), exponent);

    // 0.1f is written "1.000000e-01", so the scale is 7 - 1 + 1 = 7. The loop below then strips
    // six zeros and leaves "1" with scale 1, exactly 0.1.
    long long scale = static_cast<long long>(digits.size()) - 1 - exponent;
    // Stops at scale 0 so that zeros of a whole number stay: 1500 ends as "1500", not "15".
    while (scale > 0 && digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        --scale;
    }
    // Every digit lies below the last decimal place: plain zero.
    if (scale - MaxScale > static_cast<long long>(digits.size())) return Decimal();
    const std::optional<Decimal> result = FromDigits(std::signbit(value), std::move(digits), scale);
    if (!result) throw std::overflow_error("Decimal: the value reaches 2^96");
    return *result;
}

Decimal Decimal::operator*(const Decimal& other) const {
    const std::string a = CoefficientDigits();
    const std::string b = other.CoefficientDigits();
    // Slot i + j + 1 sums the digit products of equal weight, with carries left for later. At most
    // 29 products of up to 81 meet in one slot, so an int is ample.
    std::vector<int> product(a.size() + b.size(), 0);
    for (std::size_t i = a.size(); i-- > 0;) {
        for (std::size_t j = b.size(); j-- > 0;) product[i + j + 1] += (a[i] - '0') * (b[j] - '0');
    }
    // For 12 * 34 the slots 0, 3, 10, 8 become 0, 4, 0, 8, which reads as 408.
    for (std::size_t k = product.size(); k-- > 1;) {
        product[k - 1] += product[k] / 10;
        product[k] %= 10;
    }
    std::string digits;
    for (const int digit : product) digits.push_back(static_cast<char>('0' + digit));
    // The scales add up, to 56 at most, and FromDigits rounds away what exceeds 28. 1.5 * 1.5 is
    // 225 with scale 2, or 2.25.
    const std::optional<Decimal> result =
        FromDigits(negative_ != other.negative_, std::move(digits), scale_ + other.scale_);
    if (!result) throw std::overflow_error("Decimal: the product reaches 2^96");
    return *result;
}

Decimal Decimal::operator+(const Decimal& other) const {
    // Both magnitudes as digit texts of one length at the larger scale.
    const int scale = std::max(scale_, other.scale_);
    // For 1.5 + 0.25 the common scale is 2: "15" becomes "150", "25" is padded to "025", and the
    // sum "0175" reads as 1.75.
    std::string a = CoefficientDigits() + std::string(static_cast<std::size_t>(scale - scale_), '0');
    std::string b = other.CoefficientDigits() + std::string(static_cast<std::size_t>(scale - other.scale_), '0');
    const std::size_t length = std::max(a.size(), b.size());
    a.insert(0, length - a.size(), '0');
    b.insert(0, length - b.size(), '0');
    std::optional<Decimal> result;
    // Texts of equal length compare like numbers, so with unlike signs the smaller magnitude is
    // always taken from the larger, whose sign the result gets.
    if (negative_ == other.negative_)
        result = FromDigits(negative_, AddDigits(a, b), scale);
    else if (a >= b)
        result = FromDigits(negative_, SubtractDigits(a, b), scale);
    else
        result = FromDigits(other.negative_, SubtractDigits(b, a), scale);
    if (!result) throw std::overflow_error("Decimal: the sum reaches 2^96");
    return *result;
}

Decimal Decimal::Floor() const {
    Coefficient whole = coefficient_;
    for (int i = 0; i < scale_; ++i) whole /= 10;
    // Multiplying back shows whether a fraction was cut off. For -1.5, whole is 1 and back is 10,
    // not 15, so whole becomes 2 and the result is -2.
    Coefficient back = whole;
    for (int i = 0; i < scale_; ++i) back *= 10;
    // A negative value with a fraction goes one further down.
    if (negative_ && back != coefficient_) ++whole;
    return Decimal(negative_, whole, 0);
}

// Zero counts as 0 digits here, although CoefficientDigits writes it as "0".
int Decimal::DigitCount() const {
    int count = 0;
    for (Coefficient rest = coefficient_; rest != 0; rest /= 10) ++count;
    return count;
}

// Moves the decimal point without rescaling, so the value changes: 1.25 with scale 1 becomes 12.5.
Decimal Decimal::WithScale(int scale) const {
    if (scale < 0 || scale > MaxScale) throw std::out_of_range("Decimal: the scale must lie in 0–28");
    return Decimal(negative_, coefficient_, scale);
}

double Decimal::ToDouble() const {
    const auto low = static_cast<std::uint64_t>(coefficient_);
    const auto high = static_cast<std::uint64_t>(coefficient_ >> 64);
    // The sum and the division each round to a double, so the last bits may differ from the
    // nearest double.
    const double value =
        (static_cast<double>(low) + static_cast<double>(high) * 18446744073709551616.0) / kPowersOfTen[scale_];
    return negative_ ? -value : value;
}

std::string Decimal::CoefficientDigits() const {
    if (coefficient_ == 0) return "0";
    std::string digits;
    for (Coefficient rest = coefficient_; rest != 0; rest /= 10) digits.push_back(static_cast<char>('0' + rest % 10));
    std::reverse(digits.begin(), digits.end());
    return digits;
}

std::string Decimal::ToString() const {
    std::string digits = CoefficientDigits();
    const auto scale = static_cast<std::size_t>(scale_);
    // Makes room for one digit before the point: coefficient 5 with scale 2 becomes "005" and then
    // "0.05". Trailing zeros are kept, so 1.50 prints as "1.50".
    if (digits.size() <= scale) digits.insert(0, scale + 1 - digits.size(), '0');
    if (scale > 0) digits.insert(digits.size() - scale, 1, '.');
    return negative_ ? "-" + digits : digits;
}

int Decimal::Compare(const Decimal& a, const Decimal& b) {
    // Zeros of different scales are equal, so 0 and 0.00 give 0.
    if (a.IsZero() && b.IsZero()) return 0;
    // Zero's single digit would pad to a longer text than a small fraction's.
    if (a.IsZero()) return b.negative_ ? 1 : -1;
    if (b.IsZero()) return a.negative_ ? -1 : 1;
    if (a.negative_ != b.negative_) return a.negative_ ? -1 : 1;
    // Same sign: align both coefficients to the larger scale as digit texts and compare magnitudes.
    const int scale = std::max(a.scale_, b.scale_);
    const std::string da = a.CoefficientDigits() + std::string(static_cast<std::size_t>(scale - a.scale_), '0');
    const std::string db = b.CoefficientDigits() + std::string(static_cast<std::size_t>(scale - b.scale_), '0');
    // Nonzero coefficients have no leading zeros, so the longer text is the larger number, and
    // texts of equal length compare digit by digit. 1.5 against 1.25 becomes "150" against "125".
    int magnitude = da.size() != db.size() ? (da.size() < db.size() ? -1 : 1) : da.compare(db);
    // string::compare promises only a sign, so the result is brought to -1, 0 or 1.
    magnitude = magnitude < 0 ? -1 : (magnitude > 0 ? 1 : 0);
    return a.negative_ ? -magnitude : magnitude;
}

}  // namespace engine
