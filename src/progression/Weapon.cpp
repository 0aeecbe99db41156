#include "progression/Weapon.h"

#include "core/data/GameData.h"
#include "core/data/rows/WeaponRow.h"
#include "progression/WeaponInstance.h"

namespace quorbit {

WeaponType Weapon::NormalizeType(WeaponGrade grade, WeaponType type) {
    return UsesSingleOnly(grade) ? WeaponType::Projectile : type;
}

const WeaponRow* Weapon::RowOf(WeaponGrade grade, WeaponType type) {
    const DataTable<WeaponRow>* table = GameData::Table<WeaponRow>();
    if (table == nullptr) return nullptr;
    const WeaponType normalized = NormalizeType(grade, type);
    for (const WeaponRow& row : table->All()) {
        if (row.Grade == grade && row.Type == normalized) return &row;
    }
    return nullptr;
}

float Weapon::RangeOf(WeaponGrade grade, WeaponType type) {
    const WeaponRow* row = RowOf(grade, type);
    return row != nullptr && row->Range > 0 ? row->Range : 1.0f;
}

float Weapon::ExplodeRadiusOf(WeaponGrade grade, WeaponType type) {
    const WeaponRow* row = RowOf(grade, type);
    return row != nullptr && row->ExplodeRadius > 0 ? row->ExplodeRadius : 0.0f;
}

int Weapon::ExpectedHitsOf(WeaponGrade grade, WeaponType type) {
    const WeaponRow* row = RowOf(grade, type);
    return row != nullptr && row->ExpectedHits > 0 ? row->ExpectedHits : DefaultExpectedHitsOf(type);
}

int Weapon::DefaultExpectedHitsOf(WeaponType type) {
    return type == WeaponType::Spread || type == WeaponType::ThreeAttack ? 3 : 1;
}

float WeaponInstance::Range() const { return Weapon::RangeOf(Grade, Type); }

float WeaponInstance::ExplodeRadius() const { return Weapon::ExplodeRadiusOf(Grade, Type); }

}  // namespace quorbit
