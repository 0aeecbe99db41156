#pragma once
// Weapon design by grade and type; table "Weapon". Id "{grade}_{type}_{name}".

#include <span>
#include <string>

#include "core/data/TableRow.h"
#include "core/data/WeaponGrade.h"
#include "core/data/WeaponType.h"
#include "core/numbers/BigNumber.h"

namespace quorbit {

struct WeaponRow {
    std::string Name;
    std::string Localize;
    WeaponGrade Grade = WeaponGrade::D;
    WeaponType Type = WeaponType::Projectile;
    BigNumber Damage;
    float CoolDown = 0;
    float Range = 0;
    float DetectionRange = 0;
    float ExplodeRadius = 0;
    float MinimumInterval = 0;
    int ExpectedHits = 0;

    std::string Id() const;
    // ExpectedHits is at most 64.
    static std::span<const Column<WeaponRow>> Schema();
    // "Invalid required combat value in Weapon row '<name>' (<grade>/<type>)."
    std::string InvalidValueMessage() const;

    // The type named by design text, Projectile when it reads as none.
    static WeaponType ParseWeaponType(std::string_view value);
};

}  // namespace quorbit
