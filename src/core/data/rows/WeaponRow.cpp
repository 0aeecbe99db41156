#include "core/data/rows/WeaponRow.h"

namespace quorbit {

std::string WeaponRow::Id() const { return EnumName(Grade) + "_" + EnumName(Type) + "_" + Name; }

std::span<const Column<WeaponRow>> WeaponRow::Schema() {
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
        {"ExpectedHits", &WeaponRow::ExpectedHits},
    };
    return columns;
}

WeaponType WeaponRow::ParseWeaponType(std::string_view value) {
    return TryParseWeaponType(value).value_or(WeaponType::Projectile);
}

}  // namespace quorbit
