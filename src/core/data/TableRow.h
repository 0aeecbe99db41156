#pragma once
// What every design row offers: a text key in its table, and its columns for the CSV and JSON readers.

#include <concepts>
#include <span>
#include <string>
#include <vector>

#include "core/data/RowSchema.h"

namespace quorbit {

template <typename T>
concept TableRow = std::default_initializable<T> && requires(const T& row) {
    { row.Id() } -> std::convertible_to<std::string>;
};

// A row with one column list: every field for JSON, and in CSV order unless the row reads CSV itself.
template <typename T>
concept ColumnRow = TableRow<T> && requires {
    { T::Schema() } -> std::convertible_to<std::span<const Column<T>>>;
};

// A row whose CSV layout depends on the header line fills itself from a line.
template <typename T>
concept SelfReadingCsvRow = TableRow<T> &&
    requires(T& row, const CsvCells& headers, const CsvCells& cells, const RowSite& site) {
    row.LoadCsv(headers, cells, site);
};

// A row whose CSV cells go to the fields their headers name (exact case) instead of by position; it says so
// with `static constexpr bool CsvByHeader = true`.
template <typename T>
concept ByHeaderCsvRow = ColumnRow<T> && requires {
    requires T::CsvByHeader;
};

template <typename T>
concept CsvTableRow = ColumnRow<T> || SelfReadingCsvRow<T>;

}  // namespace quorbit
