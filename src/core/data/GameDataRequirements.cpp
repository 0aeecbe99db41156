/*
 * Checks the loaded tables for a fixed set of rows and stops at the first failure. The weapon
 * check indexes rows by grade and type in one pass, then compares the enumeration lists with that
 * index, so a duplicate or unusable row is reported before a missing one.
 */
#include "core/data/GameDataRequirements.h"

#include "core/data/ContentType.h"
#include "core/data/rows/ContentPatternRow.h"
#include "core/data/rows/ContentRow.h"
#include "core/data/rows/SkinRow.h"

namespace quorbit::GameDataRequirements {
namespace {

std::string KindText(WeaponGrade grade, WeaponType type) {
    return "grade '" + EnumName(grade) + "', type '" + EnumName(type) + "'";
}

}  // namespace

void ValidateCoreRows() {
    // The ids come from the enumeration itself, so a new ContentType member makes a Content row of
    // that name mandatory.
    for (const auto& [name, content] : EnumMembers<ContentType>::List)
        RequireRow<ContentRow>("Content", std::string(name));
    for (const char* id : {"Challenge", "Boss", "MilkyWay", "Invasion"})
        RequireRow<ContentPatternRow>("Content_Pattern", id);
    RequireRow<SkinRow>("Skin", "1");
    ValidateWeaponRows();
}

void ValidateWeaponRows() {
    const DataTable<WeaponRow>* table = GameData::Table<WeaponRow>();
    if (table == nullptr) throw GameDataError("Required game-data table 'Weapon' is empty.");
    WeaponRowsByKind rows;
    for (const WeaponRow& row : table->All()) {
        // try_emplace leaves an existing entry alone and returns false, which is how a second row
        // of the same kind shows up.
        auto [it, added] = rows.try_emplace({row.Grade, row.Type}, &row);
        if (!added) throw GameDataError("Duplicate Weapon row for " + KindText(row.Grade, row.Type) + ".");
        if (row.Damage.IsZero() || row.CoolDown <= 0 || row.Range <= 0 || row.DetectionRange <= 0 ||
            row.MinimumInterval <= 0 || row.ExpectedHits <= 0) {
            throw GameDataError(row.InvalidValueMessage());
        }
    }
    for (const auto& [gradeName, grade] : EnumMembers<WeaponGrade>::List) {
        // Rows of other types in these grades are not required, but are still accepted if they
        // pass the checks above.
        if (UsesSingleOnly(grade)) {
            RequireWeaponRow(rows, grade, WeaponType::Projectile);
            continue;
        }
        for (const auto& [typeName, type] : EnumMembers<WeaponType>::List) RequireWeaponRow(rows, grade, type);
    }
}

void RequireWeaponRow(const WeaponRowsByKind& rows, WeaponGrade grade, WeaponType type) {
    if (!rows.contains({grade, type}))
        throw GameDataError("Missing required Weapon row for " + KindText(grade, type) + ".");
}

}  // namespace quorbit::GameDataRequirements
