#pragma once
// Cell readers of the design rows. Reading never fails: unreadable cells give 0, false, zero or the fallback.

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
// Trimmed, commas removed, read as a single-precision float in the invariant culture; 0 when unreadable.
float ParseFloat(std::string_view value);
// ParseFloat rounded to nearest with ties to even (2.5 gives 2), saturated to 32 bits.
int ParseInt(std::string_view value);
// True for "true" in any letter case or exactly "1".
bool ParseBool(std::string_view value);
// BigNumber::Parse of the cell; zero when unreadable.
BigNumber ParseBigNumber(std::string_view value);
// The trimmed cell read as an exact decimal (commas kept); 0 when unreadable.
engine::Decimal ParseDecimal(std::string_view value);

// Position of the first header cell, as written (untrimmed), equal to one of the non-empty names ignoring
// case; -1 when none is.
int FindHeader(const CsvCells& headers, std::span<const std::string_view> names);

// A member name ignoring case, or a number; fallback when the text reads as neither.
template <typename E>
E ParseEnum(std::string_view value, E fallback) {
    return TryParseEnum<E>(value).value_or(fallback);
}

}  // namespace quorbit::CsvRowUtil
