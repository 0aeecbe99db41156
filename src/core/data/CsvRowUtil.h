#pragma once
// Cell readers of the design rows. Reading never fails: unreadable cells give 0, false, zero or the fallback.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/EnumNames.h"
#include "core/numbers/BigNumber.h"
#include "engine/math/Decimal.h"

namespace quorbit {

// Raw cells of one CSV line, untrimmed.
using CsvCells = std::vector<std::string>;

}  // namespace quorbit

namespace quorbit::CsvRowUtil {

// The cell at index trimmed of white space; empty when index is negative or beyond the line.
std::string Cell(const CsvCells& cells, int index);
// Trimmed, commas removed, read as a single-precision float in the invariant culture; 0 when unreadable or
// beyond single precision.
float ParseFloat(std::string_view value);
// ParseFloat rounded to nearest with ties to even (2.5 gives 2), saturated to 32 bits.
int ParseInt(std::string_view value);
// Trimmed, commas removed: a 64-bit integer as written, else an exact decimal rounded with ties to even and
// saturated to 64 bits; 0 when unreadable (also beyond the decimal range).
std::int64_t ParseLong(std::string_view value);
// True for "true" in any letter case or exactly "1".
bool ParseBool(std::string_view value);
// BigNumber::Parse of the cell; zero when unreadable.
BigNumber ParseBigNumber(std::string_view value);
// The trimmed cell read as an exact decimal (commas kept); 0 when unreadable.
engine::Decimal ParseDecimal(std::string_view value);

// The readers under the names the columns give their kind of value.
inline float ParseStatFloat(std::string_view value) { return ParseFloat(value); }
inline float ParsePercent(std::string_view value) { return ParseFloat(value); }
inline float ParseDuration(std::string_view value) { return ParseFloat(value); }
inline float ParseDistance(std::string_view value) { return ParseFloat(value); }
inline int ParseCount(std::string_view value) { return ParseInt(value); }
inline BigNumber ParseBigAmount(std::string_view value) { return ParseBigNumber(value); }

// True when the trimmed cell, commas removed, names NaN or an infinity ("nan", "inf", "Infinity", "∞", any
// letter case, with an optional sign).
bool NamesNonFinite(std::string_view value);
// NamesNonFinite, or a float-style number beyond single precision: what ParseFloat and ParseInt refuse.
bool IsNonFiniteFloat(std::string_view value);
// NamesNonFinite, or a float-style number beyond the decimal range: what ParseDecimal refuses.
bool IsNonFiniteDecimal(std::string_view value);
// NamesNonFinite, or a float-style number beyond double range that ParseBigNumber cannot hold either (its
// power of ten past 32 bits): what ParseBigNumber refuses.
bool IsNonFiniteBigNumber(std::string_view value);

// Position of the first header cell, as written (untrimmed), equal to one of the non-empty names ignoring
// case; -1 when none is.
int FindHeader(const CsvCells& headers, std::span<const std::string_view> names);

// A member name ignoring case, or a number; fallback when the text reads as neither.
template <typename E>
E ParseEnum(std::string_view value, E fallback) {
    return TryParseEnum<E>(value).value_or(fallback);
}

}  // namespace quorbit::CsvRowUtil
