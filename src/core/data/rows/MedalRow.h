#pragma once
// Medal equipment; table "Medal". The critical columns are found by header name, else by position.

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/data/TableRow.h"
#include "core/data/WeaponGrade.h"

namespace quorbit {

struct MedalRow {
    std::string Name;
    std::string Localize;
    WeaponGrade Grade = WeaponGrade::D;
    float CritChance = 0;
    float CritMultiplier = 0;

    std::string Id() const { return Name; }
    void LoadCsv(const CsvCells& headers, const CsvCells& cells);

    // The trimmed cell under the first header equal to one of the names ignoring case, else at fallback.
    static std::string HeaderCell(const CsvCells& headers, const CsvCells& cells, int fallback,
                                  std::initializer_list<std::string_view> names);
};

}  // namespace quorbit
