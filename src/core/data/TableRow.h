#pragma once
// What every design row offers: a text key in its table, and filling itself from one CSV line.

#include <concepts>
#include <string>
#include <vector>

namespace quorbit {

// Raw cells of one CSV line, untrimmed.
using CsvCells = std::vector<std::string>;

template <typename T>
concept TableRow = std::default_initializable<T> && requires(const T& row) {
    { row.Id() } -> std::convertible_to<std::string>;
};

template <typename T>
concept CsvTableRow = TableRow<T> && requires(T& row, const CsvCells& headers, const CsvCells& cells) {
    row.LoadCsv(headers, cells);
};

}  // namespace quorbit
