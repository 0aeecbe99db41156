#pragma once
// The CSV dialect of the design tables: commas, doubled quotes, no comments; rows start after the header line.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/CsvRowUtil.h"
#include "core/data/RowRanges.h"
#include "core/data/TableRow.h"
#include "core/numbers/NumberText.h"

namespace quorbit::GameDataCsv {

// Header names that the first cell of a header line (trimmed, case-sensitive) must equal.
inline constexpr std::string_view HeaderNames[] = {
    "Name",   "Level",        "Stage", "World",      "Chapter",        "FormationId", "FormationIds", "Content",
    "Growth", "Quest_Number", "Day",   "Pass_Level", "Leaderboard_Id", "Placement",   "노출 지면",    "Stone_Hp",
};

// Lines of raw, untrimmed cells. Quotes may open and close anywhere in a cell; a text ending with a line
// break yields a last line of one empty cell; an unclosed quote runs to the end.
std::vector<CsvCells> ParseCsv(std::string_view text);
// Index of the first line whose first cell, trimmed, is one of names; -1 when none is.
int FindHeaderIndex(const std::vector<CsvCells>& lines, std::span<const std::string_view> names = HeaderNames);
// True when every cell is empty or white space.
bool IsEmptyRow(const CsvCells& cells);

// Where a column at position in its list reads: under the first header that is one of names, else at position
// (at -1, an empty cell, when header only).
int ColumnPosition(const CsvCells& headers, int position, std::span<const std::string_view> names, bool headerOnly);
// The trimmed cells of a grid from position on: one per header from there that reads C followed by an integer.
std::vector<std::string> GridCells(const CsvCells& headers, const CsvCells& cells, int position);

// Trimmed, commas removed: a 64-bit integer as written, else a double rounded with ties to even and saturated
// to 64 bits; 0 when unreadable or not finite. The by-header reader's 64-bit integers.
std::int64_t ParseLong(std::string_view value);

// A cell as a field of type T by type alone: text trimmed, integers and floats by the cell readers (64-bit
// ones by ParseLong), enumerations by name or number (else their zero); any other type its default.
template <typename T>
T ConvertCell(std::string_view value) {
    const std::string_view text = NumberText::Trim(value);
    if constexpr (std::is_same_v<T, std::string>)
        return std::string(text);
    else if constexpr (std::is_same_v<T, int>)
        return CsvRowUtil::ParseInt(text);
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return ParseLong(text);
    else if constexpr (std::is_same_v<T, float>)
        return CsvRowUtil::ParseFloat(text);
    else if constexpr (std::is_enum_v<T>)
        return CsvRowUtil::ParseEnum(text, T{});
    else
        return T{};
}

// Fills a row from one line by its columns.
template <typename Row>
void ReadColumns(Row& row, std::span<const Column<Row>> columns, const CsvCells& headers, const CsvCells& cells,
                 const RowSite& site) {
    for (size_t i = 0; i < columns.size(); ++i) {
        const Column<Row>& column = columns[i];
        int at = ColumnPosition(headers, static_cast<int>(i), column.headers, column.headerOnly);
        if (std::holds_alternative<std::vector<int> Row::*>(column.target)) {
            ReadColumn(row, column, GridCells(headers, cells, at), site);
        } else {
            std::string cell = CsvRowUtil::Cell(cells, at);
            ReadColumn(row, column, std::span(&cell, 1), site);
        }
    }
}

// Each cell whose trimmed header is a field name of the row (exact case) sets that field by ConvertCell; a
// list field is left empty. Cells beyond the header line, and headers naming no field, are skipped.
template <ColumnRow Row>
void ApplyByHeader(Row& row, const CsvCells& headers, const CsvCells& cells, const RowSite& site) {
    for (size_t i = 0; i < std::min(headers.size(), cells.size()); ++i) {
        const std::string_view header = NumberText::Trim(headers[i]);
        if (header.empty()) continue;
        const auto column = std::ranges::find(Row::Schema(), header, &Column<Row>::name);
        if (column == Row::Schema().end()) continue;
        std::visit(
            [&](const auto& what) {
                using What = std::decay_t<decltype(what)>;
                if constexpr (std::is_same_v<What, std::vector<int> Row::*>) {
                    (row.*what).clear();
                } else if constexpr (!std::is_same_v<What, std::monostate>) {
                    using T = std::remove_reference_t<decltype(row.*what.member)>;
                    row.*what.member = ReadCell<T>(cells[i], &ConvertCell<T>, column->name, site);
                }
            },
            column->target);
    }
}

// One row per non-blank line after the header, filled by its columns (by position, or by header for a
// ByHeaderCsvRow, or by its LoadCsv); rows with an empty id are dropped. Refused cells name tableName and
// their line, counted from firstLine for the text's first line; a value outside its column's range throws
// GameDataError (RequireRanges).
template <CsvTableRow T>
std::vector<T> ParseCsvRows(std::string_view text, std::string_view tableName, std::size_t firstLine = 1) {
    std::vector<T> rows;
    std::vector<CsvCells> lines = ParseCsv(text);
    int header = FindHeaderIndex(lines);
    if (header < 0) return rows;
    const CsvCells& headers = lines[static_cast<size_t>(header)];
    for (size_t i = static_cast<size_t>(header) + 1; i < lines.size(); ++i) {
        if (lines[i].empty() || IsEmptyRow(lines[i])) continue;
        const RowSite site{tableName, "line", firstLine + i};
        T row;
        if constexpr (SelfReadingCsvRow<T>)
            row.LoadCsv(headers, lines[i], site);
        else if constexpr (ByHeaderCsvRow<T>)
            ApplyByHeader(row, headers, lines[i], site);
        else
            ReadColumns(row, T::Schema(), headers, lines[i], site);
        DeriveFields(row);
        if constexpr (ColumnRow<T>) RequireRanges(row, T::Schema(), site);
        if (row.Id().empty()) continue;
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace quorbit::GameDataCsv
