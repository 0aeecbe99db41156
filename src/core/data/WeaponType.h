#pragma once
// Weapon firing types, and how design text names them.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/data/EnumNames.h"

namespace quorbit {

enum class WeaponType { Projectile = 0, Spread, Pierce, Explode, Missile, Laser, ThreeAttack };

template <>
struct EnumMembers<WeaponType> {
    static constexpr std::pair<std::string_view, WeaponType> List[] = {
        {"Projectile", WeaponType::Projectile},   {"Spread", WeaponType::Spread},   {"Pierce", WeaponType::Pierce},
        {"Explode", WeaponType::Explode},         {"Missile", WeaponType::Missile}, {"Laser", WeaponType::Laser},
        {"ThreeAttack", WeaponType::ThreeAttack},
    };
};

// Trimmed, without " ", tabs, "_" and "-", lower-cased: the form aliases and weapon keys are compared in.
std::string NormalizeWeaponTypeName(std::string_view value);

// Aliases first ("shotgun", "beam", "bounce", … with blanks, "_" and "-" ignored, any case), then a member
// name ignoring case or a number; none when neither reads.
std::optional<WeaponType> TryParseWeaponType(std::string_view value);

}  // namespace quorbit
