#pragma once
// Start-up checks that the required design tables and rows are present; a failure throws GameDataError
// whose message names the table or row.

#include <map>
#include <string>
#include <utility>

#include "core/data/GameData.h"
#include "core/data/GameDataError.h"
#include "core/data/WeaponGrade.h"
#include "core/data/WeaponType.h"
#include "core/data/rows/WeaponRow.h"

namespace quorbit::GameDataRequirements {

using WeaponRowsByKind = std::map<std::pair<WeaponGrade, WeaponType>, const WeaponRow*>;

// Fails with "Required game-data table '<name>' is empty." when T has no table or no rows.
template <TableRow T>
void RequireTable(const std::string& tableName) {
    const DataTable<T>* table = GameData::Table<T>();
    if (table == nullptr || table->Count() == 0) {
        throw GameDataError("Required game-data table '" + tableName + "' is empty.");
    }
}

// Fails with "Required game-data row '<id>' is missing from '<table>'." when T has no row with that id.
template <TableRow T>
void RequireRow(const std::string& tableName, const std::string& id) {
    if (GameData::Get<T>(id) == nullptr) {
        throw GameDataError("Required game-data row '" + id + "' is missing from '" + tableName + "'.");
    }
}

// Every mode's content row, the pattern rows of the non-idle modes, skin "1", then the weapon rows.
void ValidateCoreRows();
// No duplicate grade and type, usable combat values, and every grade's required types (D and C: Projectile).
void ValidateWeaponRows();
// Fails with "Missing required Weapon row for grade '…', type '…'." when the kind is absent.
void RequireWeaponRow(const WeaponRowsByKind& rows, WeaponGrade grade, WeaponType type);

}  // namespace quorbit::GameDataRequirements
