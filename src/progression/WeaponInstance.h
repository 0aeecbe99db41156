#pragma once
// One owned weapon. Least form until the equipment lands: the record and the stats combat reads.

#include <cstdint>

#include "core/data/WeaponGrade.h"
#include "core/data/WeaponType.h"

namespace quorbit {

struct WeaponInstance {
    std::int32_t Id = 0;  // 0 is no weapon
    WeaponGrade Grade = WeaponGrade::D;
    WeaponType Type = WeaponType::Projectile;

    // Design range (1 to 9) of the row of this grade and type; 1 when missing or not positive.
    float Range() const;
    // Explode radius of that row; 0 when missing or not positive.
    float ExplodeRadius() const;

    bool operator==(const WeaponInstance&) const = default;
};

}  // namespace quorbit
