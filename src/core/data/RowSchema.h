#pragma once
// A design row's columns, written once for both readers: CSV takes a column by its position in the list (or
// first by its header names), JSON by its field name ignoring case.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/data/CsvRowUtil.h"
#include "core/data/ValueRange.h"
#include "core/data/WeaponGrade.h"
#include "core/data/WeaponType.h"

namespace quorbit {

// The reader of an ordinary column's type: the CsvRowUtil cell readers, grades falling back to D.
template <typename T>
T ParseCell(std::string_view text) {
    if constexpr (std::is_same_v<T, std::string>)
        return std::string(text);
    else if constexpr (std::is_same_v<T, int>)
        return CsvRowUtil::ParseInt(text);
    else if constexpr (std::is_same_v<T, float>)
        return CsvRowUtil::ParseFloat(text);
    else if constexpr (std::is_same_v<T, bool>)
        return CsvRowUtil::ParseBool(text);
    else if constexpr (std::is_same_v<T, BigNumber>)
        return CsvRowUtil::ParseBigNumber(text);
    else if constexpr (std::is_same_v<T, engine::Decimal>)
        return CsvRowUtil::ParseDecimal(text);
    else if constexpr (std::is_same_v<T, WeaponGrade>)
        return CsvRowUtil::ParseEnum(text, WeaponGrade::D);
    else
        static_assert(sizeof(T) == 0, "a column of this type names its own parse rule");
}

// True when a cell read as T is refused as non-finite: NaN, an infinity, or a number beyond the finite range
// the reader goes through. Its reader gives it the value of an unreadable cell.
template <typename T>
bool IsNonFiniteCell(std::string_view text) {
    if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float>)
        return CsvRowUtil::IsNonFiniteFloat(text);
    else if constexpr (std::is_same_v<T, engine::Decimal>)
        return CsvRowUtil::IsNonFiniteDecimal(text);
    else if constexpr (std::is_same_v<T, BigNumber>)
        return CsvRowUtil::IsNonFiniteBigNumber(text);
    else
        return false;
}

// Where a row's cells come from, named when a cell is refused: the table, and the row's place in its text.
struct RowSite {
    std::string_view table;
    // "line" for a CSV line, "row" for an element of a JSON array.
    std::string_view unit;
    // From 1.
    std::size_t number = 0;
};

// Logs the warning "[GameData] Refused non-finite number '<text>' in table '<table>', <unit> <n>, column
// '<column>'.".
void LogRefusedCell(const RowSite& site, std::string_view column, std::string_view text);

// Reads a cell as T, first logging it when it is refused as non-finite.
template <typename T, typename Parse>
T ReadCell(std::string_view text, Parse parse, std::string_view column, const RowSite& site) {
    if (IsNonFiniteCell<T>(text)) LogRefusedCell(site, column, text);
    return parse(text);
}

// A member filled from one cell, by its type's reader unless the column names its own.
template <typename Row, typename T>
struct Field {
    constexpr Field(T Row::*member, T (*parse)(std::string_view) = &ParseCell<T>) : member(member), parse(parse) {}

    T Row::*member;
    T (*parse)(std::string_view);
};

// What a column fills: nothing (a CSV column the row skips), a member, or a list of integers.
template <typename Row>
using ColumnTarget = std::variant<std::monostate, Field<Row, std::string>, Field<Row, int>, Field<Row, float>,
                                  Field<Row, bool>, Field<Row, BigNumber>, Field<Row, engine::Decimal>,
                                  Field<Row, WeaponGrade>, Field<Row, WeaponType>, std::vector<int> Row::*>;

// One column of a row's schema; its CSV position is its place in the list.
template <typename Row>
struct Column {
    // The JSON field name; empty for a skipped column.
    std::string_view name;
    ColumnTarget<Row> target;
    // CSV header names (the header cell as written, ignoring case) looked up before the position.
    std::array<std::string_view, 3> headers{};
    // No position to fall back on: without a matching header the cell reads as empty.
    bool headerOnly = false;
    // For a column whose value sizes memory or a loop: what an integer may hold, or how long a list may be.
    std::optional<ValueRange> range{};
};

// A member read with its own rule instead of its type's reader.
template <typename Row, typename T>
constexpr Field<Row, T> Parsed(T Row::*member, T (*parse)(std::string_view)) {
    return {member, parse};
}

// Fills the column from its cell texts: a list from all of them, anything else from the first (or "").
template <typename Row>
void ReadColumn(Row& row, const Column<Row>& column, std::span<const std::string> texts, const RowSite& site) {
    std::string_view first = texts.empty() ? std::string_view() : std::string_view(texts.front());
    std::visit(
        [&](const auto& what) {
            using What = std::decay_t<decltype(what)>;
            if constexpr (std::is_same_v<What, std::vector<int> Row::*>) {
                std::vector<int>& list = row.*what;
                list.clear();
                for (const std::string& text : texts)
                    list.push_back(ReadCell<int>(text, &ParseCell<int>, column.name, site));
            } else if constexpr (!std::is_same_v<What, std::monostate>) {
                using T = std::remove_reference_t<decltype(row.*what.member)>;
                row.*what.member = ReadCell<T>(first, what.parse, column.name, site);
            }
        },
        column.target);
}

// Rows whose fields follow from others (SkinRow) fill them after either reader.
template <typename Row>
void DeriveFields(Row& row) {
    if constexpr (requires { row.DeriveFields(); }) row.DeriveFields();
}

}  // namespace quorbit
