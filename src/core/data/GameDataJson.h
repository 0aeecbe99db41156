#pragma once
// Design tables written as JSON: an array of objects whose member names are the row's field names
// (ignoring case). Numbers, large numbers, decimals and enumerations may be JSON numbers or texts; a list
// field is an array.

#include <string_view>
#include <vector>

#include "core/data/TableRow.h"

namespace quorbit::GameDataJson {

// The rows of a JSON array of objects, filled by the row's columns, without dropping empty ids; refused cells
// name tableName. Throws std::runtime_error (with the reader's message) when the text is not such an array,
// and GameDataError for a value outside its column's range (RequireRanges).
template <ColumnRow T>
std::vector<T> ReadRows(std::string_view text, std::string_view tableName);

}  // namespace quorbit::GameDataJson
