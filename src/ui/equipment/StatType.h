#pragma once
// The stats a stat line can show.

#include <cstdint>

namespace quorbit {

enum class StatType : std::int32_t {
    Attack = 0,
    Speed = 1,
    GoldGain = 2,
    CritChance = 3,
    CritDamage = 4,
    MedalAttack = 5,
    MoveSpeed = 6,
};

}  // namespace quorbit
