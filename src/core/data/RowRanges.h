#pragma once
// The ranges of a design row's columns, checked by both readers as each row is read: a value outside its
// column's range ends the load there, before the table or anything built from it can grow by it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/data/GameDataError.h"
#include "core/data/RowSchema.h"

namespace quorbit {

// Logs the warning "[GameData] Refused <value|length> <n> in table '<table>', <unit> <n>, column '<column>', which
// allows <range>." (the range as ValueRange::Text gives it).
void LogOutOfRange(const RowSite& site, std::string_view column, bool length, std::int64_t value,
                   const ValueRange& range);

// The row's error for an invalid required value: its InvalidValueMessage (given the column, or not), else
// "Invalid required value in <table> row '<id>'.".
template <typename Row>
std::string InvalidValueMessage(const Row& row, std::string_view table, std::string_view column) {
    if constexpr (requires { row.InvalidValueMessage(column); })
        return row.InvalidValueMessage(column);
    else if constexpr (requires { row.InvalidValueMessage(); })
        return row.InvalidValueMessage();
    else
        return "Invalid required value in " + std::string(table) + " row '" + row.Id() + "'.";
}

// What a ranged column holds: an integer member's value, or a list's length; none for other columns.
template <typename Row>
std::optional<std::int64_t> RangedValue(const Row& row, const ColumnTarget<Row>& target) {
    if (const auto* list = std::get_if<std::vector<int> Row::*>(&target))
        return static_cast<std::int64_t>((row.**list).size());
    if (const auto* field = std::get_if<Field<Row, int>>(&target)) return row.*field->member;
    return std::nullopt;
}

// At the first column whose value lies outside its range: logs it (LogOutOfRange) and throws GameDataError
// with the row's error for an invalid required value.
template <typename Row>
void RequireRanges(const Row& row, std::span<const Column<Row>> columns, const RowSite& site) {
    for (const Column<Row>& column : columns) {
        if (!column.range) continue;
        const std::optional<std::int64_t> value = RangedValue(row, column.target);
        if (!value || column.range->Contains(*value)) continue;
        LogOutOfRange(site, column.name, std::holds_alternative<std::vector<int> Row::*>(column.target), *value,
                      *column.range);
        throw GameDataError(InvalidValueMessage(row, site.table, column.name));
    }
}

}  // namespace quorbit
