/*
 * Turns weapon type names from design text into WeaponType values, by a table of aliases first and
 * the enum's own names after it.
 */
#include "core/data/WeaponType.h"

#include <string>

namespace quorbit {
namespace {

// The keys are compared with normalized text, so they must be normalized themselves:
// "Three-Attack" arrives as "threeattack", and a key written "three_attack" would never match.
constexpr std::pair<std::string_view, WeaponType> kAliases[] = {
    {"projectile", WeaponType::Projectile},
    {"single", WeaponType::Projectile},
    {"spread", WeaponType::Spread},
    {"shotgun", WeaponType::Spread},
    {"pierce", WeaponType::Pierce},
    {"piercing", WeaponType::Pierce},
    {"explode", WeaponType::Explode},
    {"explosive", WeaponType::Explode},
    {"missile", WeaponType::Missile},
    {"laser", WeaponType::Laser},
    {"beam", WeaponType::Laser},
    {"threeattack", WeaponType::ThreeAttack},
    {"three", WeaponType::ThreeAttack},
    {"ricochet", WeaponType::ThreeAttack},
    {"ricochat", WeaponType::ThreeAttack},
    {"bounce", WeaponType::ThreeAttack},
};

}  // namespace

std::string NormalizeWeaponTypeName(std::string_view value) {
    std::string result;
    for (char c : NumberText::Trim(value)) {
        if (c == ' ' || c == '\t' || c == '_' || c == '-') continue;
        result.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return result;
}

std::optional<WeaponType> TryParseWeaponType(std::string_view value) {
    std::string key = NormalizeWeaponTypeName(value);
    for (const auto& [alias, type] : kAliases) {
        if (key == alias) return type;
    }
    // Takes the text as written and not key, because normalizing drops a minus sign and would make
    // "1" of "-1".
    return TryParseEnum<WeaponType>(value);
}

}  // namespace quorbit
