/*
 * Turns raw design cells into numbers, flags and column positions. The number readers swallow bad
 * input, so the IsNonFinite checks repeat the same clean-up and parsing to tell a refused cell
 * from a genuine zero. ParseInt builds on ParseFloat, while ParseLong avoids floating point to
 * keep all 64 bits.
 */
#include "core/data/CsvRowUtil.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/numbers/NumberText.h"

namespace quorbit::CsvRowUtil {
namespace {

std::string NumberCell(std::string_view value) { return NumberText::RemoveCommas(NumberText::Trim(value)); }

// A decimal strictly inside the 64-bit range, rounded to an integer with ties to even.
std::int64_t RoundToLong(const engine::Decimal& value) {
    // The digits carry no decimal point; the scale says how many of them are fraction.
    std::string digits = value.CoefficientDigits();
    const size_t scale = static_cast<size_t>(value.Scale());
    // Pads so that at least one whole digit remains: coefficient 5 with scale 2 becomes 005, split
    // into 0 and 05.
    if (digits.size() <= scale) digits.insert(0, scale + 1 - digits.size(), '0');
    const std::string_view whole(digits.data(), digits.size() - scale);
    const std::string_view fraction = std::string_view(digits).substr(whole.size());
    std::uint64_t magnitude = 0;
    // Unsigned, so a negative value that rounds to a magnitude of 2^63 still fits.
    std::from_chars(whole.data(), whole.data() + whole.size(), magnitude);
    const char first = fraction.empty() ? '0' : fraction.front();
    const bool pastHalf = fraction.size() > 1 && fraction.find_first_not_of('0', 1) != std::string_view::npos;
    // A tie goes up only from an odd whole part: 2.5 stays 2 and 3.5 gives 4, while 2.51 is past
    // half and gives 3.
    if (first > '5' || (first == '5' && (pastHalf || magnitude % 2 == 1))) ++magnitude;
    // Two's complement wrap-round gives the smallest value for a magnitude of 2^63.
    return static_cast<std::int64_t>(value.IsNegative() ? 0 - magnitude : magnitude);
}

}  // namespace

std::string Cell(const CsvCells& cells, int index) {
    // The negative test must come before the cast to size_t, which would turn -1 into a huge
    // index.
    if (index < 0 || index >= static_cast<int>(cells.size())) return {};
    return std::string(NumberText::Trim(cells[static_cast<size_t>(index)]));
}

float ParseFloat(std::string_view value) {
    const float number = NumberText::ParseSingle(NumberCell(value)).value_or(0.0f);
    return std::isfinite(number) ? number : 0.0f;
}

int ParseInt(std::string_view value) {
    // The default rounding mode rounds halfway cases to even.
    double rounded = std::nearbyint(static_cast<double>(ParseFloat(value)));
    // Saturating comes before the cast, because converting an out-of-range double to int is
    // undefined.
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

std::int64_t ParseLong(std::string_view value) {
    const std::string text = NumberCell(value);
    // Plain integers take this path and keep every digit; only text such as 12.5 goes on to the
    // decimal, giving 12.
    if (auto exact = NumberText::ParseInt64(text)) return *exact;
    const auto number = engine::Decimal::TryParse(text);
    if (!number) return 0;
    using Limits = std::numeric_limits<std::int64_t>;
    // Both limits must be handled before RoundToLong: from_chars leaves the magnitude at 0 when
    // the digits overflow.
    if (*number >= engine::Decimal(Limits::max())) return Limits::max();
    if (*number <= engine::Decimal(Limits::min())) return Limits::min();
    return RoundToLong(*number);
}

bool ParseBool(std::string_view value) {
    std::string_view text = NumberText::Trim(value);
    return text == "1" || detail::EqualsIgnoringCase(text, "true");
}

BigNumber ParseBigNumber(std::string_view value) { return BigNumber::Parse(value); }

engine::Decimal ParseDecimal(std::string_view value) {
    return engine::Decimal::TryParse(NumberText::Trim(value)).value_or(engine::Decimal());
}

bool NamesNonFinite(std::string_view value) {
    const std::string cell = NumberCell(value);
    std::string_view text = cell;
    // Drops one sign only, so a doubled sign names nothing.
    if (text.starts_with('+') || text.starts_with('-')) text.remove_prefix(1);
    return detail::EqualsIgnoringCase(text, "nan") || detail::EqualsIgnoringCase(text, "inf") ||
           detail::EqualsIgnoringCase(text, "infinity") || text == "\xE2\x88\x9E";
}

bool IsNonFiniteFloat(std::string_view value) {
    if (NamesNonFinite(value)) return true;
    const auto number = NumberText::ParseSingle(NumberCell(value));
    return number && !std::isfinite(*number);
}

bool IsNonFiniteDecimal(std::string_view value) {
    if (NamesNonFinite(value)) return true;
    const std::string_view text = NumberText::Trim(value);
    // Commas stay in, as in ParseDecimal, so both judge the same text.
    return NumberText::ParseDouble(text) && !engine::Decimal::TryParse(text);
}

bool IsNonFiniteBigNumber(std::string_view value) {
    if (NamesNonFinite(value)) return true;
    const auto number = NumberText::ParseDouble(NumberCell(value));
    // A number too large for a double can still fit a BigNumber, so it counts as refused only when
    // that reads as zero too.
    return number && !std::isfinite(*number) && ParseBigNumber(value).IsZero();
}

int FindHeader(const CsvCells& headers, std::span<const std::string_view> names) {
    // Headers form the outer loop, so the leftmost matching column wins, whatever the order of the
    // names.
    for (size_t i = 0; i < headers.size(); ++i) {
        for (std::string_view name : names) {
            if (!name.empty() && detail::EqualsIgnoringCase(headers[i], name)) return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace quorbit::CsvRowUtil
