#pragma once
// Weapon design lookups by grade and type. Least form until the equipment lands: the values combat reads.

#include "core/data/WeaponGrade.h"
#include "core/data/WeaponType.h"

namespace quorbit {

struct WeaponRow;

class Weapon {
public:
    Weapon() = delete;

    // Projectile for grades D and C, else the given type.
    static WeaponType NormalizeType(WeaponGrade grade, WeaponType type);
    // The first row, in table order, of that grade and normalised type; null without one or without a table.
    static const WeaponRow* RowOf(WeaponGrade grade, WeaponType type);

    static float RangeOf(WeaponGrade grade, WeaponType type);
    static float ExplodeRadiusOf(WeaponGrade grade, WeaponType type);
    // The row's expected hits when positive, else DefaultExpectedHitsOf.
    static int ExpectedHitsOf(WeaponGrade grade, WeaponType type);
    // 3 for Spread and ThreeAttack, 1 for every other type.
    static int DefaultExpectedHitsOf(WeaponType type);
};

}  // namespace quorbit
