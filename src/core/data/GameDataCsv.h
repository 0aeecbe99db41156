#pragma once
// The CSV dialect of the design tables: commas, doubled quotes, no comments; rows start after the header line.

#include <string_view>
#include <vector>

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

// One row per non-blank line after the header, filled by LoadCsv; rows with an empty id are dropped.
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
        row.LoadCsv(headers, lines[i]);
        if (row.Id().empty()) continue;
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace quorbit::GameDataCsv
