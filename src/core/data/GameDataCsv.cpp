/*
 * Splits CSV text into raw cells and supplies the header, column and number lookups from which the
 * row templates fill rows. The lines from ParseCsv go to FindHeaderIndex, which tells where data
 * starts; ColumnPosition and GridCells then pick the cells of each column.
 */
#include "core/data/GameDataCsv.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/data/CsvRowUtil.h"
#include "core/numbers/NumberText.h"

namespace quorbit::GameDataCsv {
namespace {

bool IsGridCellHeader(std::string_view header) {
    header = NumberText::Trim(header);
    return header.size() >= 2 && header[0] == 'C' && NumberText::ParseInt32(header.substr(1)).has_value();
}

}  // namespace

std::vector<CsvCells> ParseCsv(std::string_view text) {
    std::vector<CsvCells> lines;
    CsvCells line;
    std::string cell;
    bool inQuotes = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            // Inside quotes a doubled quote stands for one literal quote and leaves the state
            // open, so "a""b" reads as a"b.
            if (inQuotes && i + 1 < text.size() && text[i + 1] == '"') {
                cell.push_back('"');
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
        } else if (inQuotes) {
            cell.push_back(c);
        } else if (c == ',') {
            line.push_back(std::move(cell));
            // A moved-from string has unspecified contents, so it is cleared before the next cell
            // is built in it.
            cell.clear();
        } else if (c == '\n' || c == '\r') {
            line.push_back(std::move(cell));
            cell.clear();
            lines.push_back(std::move(line));
            line.clear();
            // Consumes the LF of a CR LF pair, which would otherwise add a line with one empty
            // cell after each row.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            inQuotes = false;
        } else {
            cell.push_back(c);
        }
    }
    line.push_back(std::move(cell));
    lines.push_back(std::move(line));
    return lines;
}

int FindHeaderIndex(const std::vector<CsvCells>& lines, std::span<const std::string_view> names) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        std::string_view first = NumberText::Trim(lines[i][0]);
        for (std::string_view name : names) {
            if (first == name) return static_cast<int>(i);
        }
    }
    return -1;
}

int ColumnPosition(const CsvCells& headers, int position, std::span<const std::string_view> names, bool headerOnly) {
    int found = CsvRowUtil::FindHeader(headers, names);
    return found >= 0 || headerOnly ? found : position;
}

std::vector<std::string> GridCells(const CsvCells& headers, const CsvCells& cells, int position) {
    int count = 0;
    // A position of -1 (header-only column not found) converts to the largest size_t, so the loop
    // does not run and the grid comes back empty.
    for (size_t i = static_cast<size_t>(position); i < headers.size(); ++i) {
        if (IsGridCellHeader(headers[i])) ++count;
    }
    // The grid's cells are taken to be consecutive; their numbers are not used.
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) texts.push_back(CsvRowUtil::Cell(cells, position + i));
    return texts;
}

std::int64_t ParseLong(std::string_view value) {
    const std::string text = NumberText::RemoveCommas(NumberText::Trim(value));
    // Tried before the double because a double is exact only up to 2^53: 9007199254740993 would
    // come back as 9007199254740992.
    if (auto exact = NumberText::ParseInt64(text)) return *exact;
    const double number = NumberText::ParseDouble(text).value_or(0.0);
    if (!std::isfinite(number)) return 0;
    using Limits = std::numeric_limits<std::int64_t>;
    // The largest int64 has no exact double, but 2^63 has, so the limits are tested against it;
    // casting a double outside the range would be undefined behaviour.
    constexpr double kTwoToThe63 = 9223372036854775808.0;
    if (number >= kTwoToThe63) return Limits::max();
    if (number <= -kTwoToThe63) return Limits::min();
    // The default rounding mode rounds halfway cases to even.
    return static_cast<std::int64_t>(std::nearbyint(number));
}

bool IsEmptyRow(const CsvCells& cells) {
    for (const std::string& cell : cells) {
        if (!NumberText::Trim(cell).empty()) return false;
    }
    return true;
}

}  // namespace quorbit::GameDataCsv
