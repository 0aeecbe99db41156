/*
 * Turns a number into short text by scaling its magnitude below a thousand, flooring it, and
 * handing it to Write with the count of thousands taken out. Write formats the figure and adds
 * sign and letters. The float and integer overloads end in the double one, while BigNumber works
 * from its decimal exponent, so its full value is never built as a double. Nothing is kept between
 * calls.
 */
#include "core/numbers/HudNumberFormatter.h"

#include <algorithm>
#include <cmath>

#include "engine/text/NumberFormat.h"

namespace quorbit {
namespace {

constexpr double Thousand = 1000;

// Writes a floored magnitude with its unit. Flooring with the tolerance can lift a value just below a
// thousand to exactly a thousand; that is one unit more, so the text never shows four integer digits.
std::string Write(double magnitude, std::int32_t unitIndex, bool negative) {
    if (magnitude >= Thousand) {
        magnitude = HudNumberFormatter::FloorWithPrecisionTolerance(magnitude / Thousand, 100);
        ++unitIndex;
    }
    std::string text = engine::TryFormatNumber(magnitude, unitIndex > 0 ? "0.##" : "0").value_or("0");
    // Tested after flooring, so -0.5 reads "0" and not "-0".
    if (negative && magnitude > 0) text.insert(0, 1, '-');
    return text + HudNumberFormatter::UnitSuffix(unitIndex);
}

}  // namespace

std::string HudNumberFormatter::Compact(const BigNumber& value) {
    if (value.IsZero()) return "0";
    const std::int32_t exponent = value.Exponent();
    if (exponent <= 2)
        return Write(FloorWithPrecisionTolerance(value.Mantissa() * std::pow(10.0, exponent), 1), 0, false);
    // Mantissa 1.2345 with exponent 7 becomes 12.345, floors to 12.34 and gets unit 7 / 3 = 2,
    // giving "12.34b".
    const double mantissa = value.Mantissa() * std::pow(10.0, exponent % 3);
    return Write(FloorWithPrecisionTolerance(mantissa, 100), exponent / 3, false);
}

std::string HudNumberFormatter::Compact(double value) {
    double magnitude = std::fabs(value);
    // Must come before the loop below, since infinity divided by a thousand stays infinite and the
    // loop would not end.
    if (!std::isfinite(magnitude)) return "0";
    const bool negative = value < 0;
    if (magnitude < Thousand) return Write(FloorWithPrecisionTolerance(magnitude, 1), 0, negative);
    std::int32_t divisions = 0;
    while (magnitude >= Thousand) {
        magnitude /= Thousand;
        ++divisions;
    }
    return Write(FloorWithPrecisionTolerance(magnitude, 100), divisions, negative);
}

std::string HudNumberFormatter::Compact(float value) { return Compact(static_cast<double>(value)); }

std::string HudNumberFormatter::Compact(std::int64_t value) { return Compact(static_cast<double>(value)); }

std::string HudNumberFormatter::Compact(std::int32_t value) { return Compact(std::int64_t{value}); }

double HudNumberFormatter::FloorWithPrecisionTolerance(double value, double scale) {
    const double scaled = value * scale;
    // 0.29 × 100 is 28.999999999999996 in doubles; the added 2.9e-11 lifts it over 29, so the
    // result is 0.29 and not 0.28.
    return std::floor(scaled + std::max(1.0, std::fabs(scaled)) * 1e-12) / scale;
}

std::string HudNumberFormatter::UnitSuffix(std::int32_t unitIndex) {
    return unitIndex <= 0 ? std::string() : AlphabeticSuffix(unitIndex - 1);
}

std::string HudNumberFormatter::AlphabeticSuffix(std::int32_t index) {
    std::string suffix;
    while (true) {
        // Letters come out last first, hence the insert at the front: 27 gives "b", then 27 / 26 -
        // 1 = 0 gives "a", so "ab". The index must not be negative.
        suffix.insert(suffix.begin(), static_cast<char>('a' + index % 26));
        if (index <= 25) break;
        index = index / 26 - 1;
    }
    return suffix;
}

}  // namespace quorbit
