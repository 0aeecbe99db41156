#pragma once
// Weapon grades from D up to ZZZ.

#include <string_view>
#include <utility>

#include "core/data/EnumNames.h"

namespace quorbit {

enum class WeaponGrade { D = 0, C, B, A, S, SS, SSS, X, XX, XXX, Z, ZZ, ZZZ };

template <>
struct EnumMembers<WeaponGrade> {
    static constexpr std::pair<std::string_view, WeaponGrade> List[] = {
        {"D", WeaponGrade::D},     {"C", WeaponGrade::C},     {"B", WeaponGrade::B},     {"A", WeaponGrade::A},
        {"S", WeaponGrade::S},     {"SS", WeaponGrade::SS},   {"SSS", WeaponGrade::SSS}, {"X", WeaponGrade::X},
        {"XX", WeaponGrade::XX},   {"XXX", WeaponGrade::XXX}, {"Z", WeaponGrade::Z},     {"ZZ", WeaponGrade::ZZ},
        {"ZZZ", WeaponGrade::ZZZ},
    };
};

// Grades D and C exist only as the Projectile type.
constexpr bool UsesSingleOnly(WeaponGrade grade) { return static_cast<int>(grade) < 2; }

}  // namespace quorbit
