/*
 * Builds a weapon's id from grade, type and name, maps its columns, and words the error for bad
 * combat values.
 */
#include "core/data/rows/WeaponRow.h"

namespace quorbit {

// Weapons may share a name as long as their grade or type differs.
std::string WeaponRow::Id() const { return EnumName(Grade) + "_" + EnumName(Type) + "_" + Name; }

std::span<const Column<WeaponRow>> WeaponRow::Schema() {
    // Type goes through ParseWeaponType instead of binding directly, which gives unknown text a
    // fallback.
    static constexpr Column<WeaponRow> columns[] = {
        {"Name", &WeaponRow::Name},
        {"Localize", &WeaponRow::Localize},
        {"Grade", &WeaponRow::Grade},
        {"Type", Parsed(&WeaponRow::Type, &WeaponRow::ParseWeaponType)},
        {"Damage", &WeaponRow::Damage},
        {"CoolDown", &WeaponRow::CoolDown},
        {"Range", &WeaponRow::Range},
        {"DetectionRange", &WeaponRow::DetectionRange},
        {"ExplodeRadius", &WeaponRow::ExplodeRadius},
        {"MinimumInterval", &WeaponRow::MinimumInterval},
        // Sizes every shooter's hit lists and bounds its ricochet legs, pierce hits and missile splashes.
        {.name = "ExpectedHits", .target = &WeaponRow::ExpectedHits, .range = ValueRange::AtMost(64)},
    };
    return columns;
}

std::string WeaponRow::InvalidValueMessage() const {
    return "Invalid required combat value in Weapon row '" + Name + "' (" + EnumName(Grade) + "/" + EnumName(Type) +
           ").";
}

// Unknown text raises no error here: it yields Projectile, also the field's default, so a misspelt
// type looks like a real projectile weapon.
WeaponType WeaponRow::ParseWeaponType(std::string_view value) {
    return TryParseWeaponType(value).value_or(WeaponType::Projectile);
}

}  // namespace quorbit
