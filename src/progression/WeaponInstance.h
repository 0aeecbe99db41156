#pragma once
// One owned weapon and its stats, read from the design row of its grade and type.

#include <cstdint>

#include "core/data/WeaponGrade.h"
#include "core/data/WeaponType.h"
#include "core/numbers/BigNumber.h"

namespace quorbit {

struct WeaponInstance {
    std::int32_t Id = 0;  // 0 is no weapon
    WeaponGrade Grade = WeaponGrade::D;
    WeaponType Type = WeaponType::Projectile;

    // The Weapon lookups of this grade and type, with their fallbacks.
    BigNumber Attack() const;
    float Interval() const;         // seconds between shots
    float MinimumInterval() const;  // seconds
    float Range() const;
    float DetectionRange() const;
    float ExplodeRadius() const;
    // Attack per second.
    BigNumber Dps() const;

    bool operator==(const WeaponInstance&) const = default;
};

}  // namespace quorbit
