#pragma once
// The CSV dialect of the design tables: commas, doubled quotes, no comments; rows start after the header line.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/CsvRowUtil.h"
#include "core/data/TableRow.h"

namespace quorbit::GameDataCsv {

// Header names that the first cell of a header line (trimmed, case-sensitive) must equal.
inline constexpr std::string_view HeaderNames[] = {
    "Name",   "Level",        "Stage", "World",      "Chapter",        "FormationId", "FormationIds", "Content",
    "Growth", "Quest_Number", "Day",   "Pass_Level", "Leaderboard_Id", "Placement",   "노출 지면",    "Stone_Hp",
};

// Lines of raw, untrimmed cells. Quotes may open and close anywhere in a cell; a text ending with a line
// break yields a last line of one empty cell; an unclosed quote runs to the end.
std::vector<CsvCells> ParseCsv(std::string_view text);
// Index of the first line whose first cell, trimmed, is a header name; -1 when none is.
int FindHeaderIndex(const std::vector<CsvCells>& lines);
// True when every cell is empty or white space.
bool IsEmptyRow(const CsvCells& cells);

// Where a column at position in its list reads: under the first header that is one of names, else at position
// (at -1, an empty cell, when header only).
int ColumnPosition(const CsvCells& headers, int position, std::span<const std::string_view> names, bool headerOnly);
// The trimmed cells of a grid from position on: one per header from there that reads C followed by an integer.
std::vector<std::string> GridCells(const CsvCells& headers, const CsvCells& cells, int position);

// Fills a row from one line by its columns.
template <typename Row>
void ReadColumns(Row& row, std::span<const Column<Row>> columns, const CsvCells& headers, const CsvCells& cells) {
    for (size_t i = 0; i < columns.size(); ++i) {
        const Column<Row>& column = columns[i];
        int at = ColumnPosition(headers, static_cast<int>(i), column.headers, column.headerOnly);
        if (std::holds_alternative<std::vector<int> Row::*>(column.target)) {
            ReadColumn(row, column.target, GridCells(headers, cells, at));
        } else {
            std::string cell = CsvRowUtil::Cell(cells, at);
            ReadColumn(row, column.target, std::span(&cell, 1));
        }
    }
}

// One row per non-blank line after the header, filled by its columns (or its LoadCsv); rows with an empty id
// are dropped.
template <CsvTableRow T>
std::vector<T> ParseCsvRows(std::string_view text) {
    std::vector<T> rows;
    std::vector<CsvCells> lines = ParseCsv(text);
    int header = FindHeaderIndex(lines);
    if (header < 0) return rows;
    const CsvCells& headers = lines[static_cast<size_t>(header)];
    for (size_t i = static_cast<size_t>(header) + 1; i < lines.size(); ++i) {
        if (lines[i].empty() || IsEmptyRow(lines[i])) continue;
        T row;
        if constexpr (SelfReadingCsvRow<T>)
            row.LoadCsv(headers, lines[i]);
        else
            ReadColumns(row, T::Schema(), headers, lines[i]);
        DeriveFields(row);
        if (row.Id().empty()) continue;
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace quorbit::GameDataCsv
