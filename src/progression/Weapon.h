#pragma once
// Everything about a weapon that depends only on its grade and type: design-row values with their
// fallbacks, names and shot colours, weapon keys of design text, and the list of weapon looks.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/EnumNames.h"
#include "core/data/WeaponGrade.h"
#include "core/data/WeaponType.h"
#include "core/numbers/BigNumber.h"
#include "engine/math/Color.h"

namespace quorbit {

struct WeaponRow;

// A grade and type pair: one weapon look, or what a weapon key names.
struct WeaponVariant {
    WeaponGrade Grade = WeaponGrade::D;
    WeaponType Type = WeaponType::Projectile;

    bool operator==(const WeaponVariant&) const = default;
};

class Weapon {
public:
    Weapon() = delete;

    // Merges never produce a grade above this.
    static constexpr WeaponGrade MaxGrade = WeaponGrade::ZZZ;
    static constexpr std::array Grades = EnumValues<WeaponGrade>();
    static constexpr std::array Types = EnumValues<WeaponType>();
    // D Projectile, C Projectile, then every type of every grade from B up.
    static constexpr int VariantCount = Grades.size() < 2 ? 2 : 2 + int(Types.size()) * (int(Grades.size()) - 2);

    // Projectile for grades D and C, else the given type.
    static WeaponType NormalizeType(WeaponGrade grade, WeaponType type);
    // The first row, in table order, of that grade and normalised type; null without one or without a table.
    static const WeaponRow* RowOf(WeaponGrade grade, WeaponType type);

    // The row's value where usable, else the fallback: attack 0; interval (seconds between shots),
    // range and detection range 1 unless positive; minimum interval 0 when negative; explode radius
    // 0 unless positive.
    static BigNumber AttackOf(WeaponGrade grade, WeaponType type);
    static float IntervalOf(WeaponGrade grade, WeaponType type);
    static float MinimumIntervalOf(WeaponGrade grade, WeaponType type);
    static float RangeOf(WeaponGrade grade, WeaponType type);
    static float DetectionRangeOf(WeaponGrade grade, WeaponType type);
    static float ExplodeRadiusOf(WeaponGrade grade, WeaponType type);
    // The row's expected hits when positive, else DefaultExpectedHitsOf.
    static int ExpectedHitsOf(WeaponGrade grade, WeaponType type);
    // 3 for Spread and ThreeAttack, 1 for every other type.
    static int DefaultExpectedHitsOf(WeaponType type);

    // D, C, …, ZZZ.
    static std::string GradeName(WeaponGrade grade);
    // The type's entry in the "Weapon" string table; empty when missing or for a number outside the types.
    static std::string TypeName(WeaponType type);
    // The shots' tint; Projectile's for ThreeAttack and unknown numbers.
    static engine::Color ShotColor(WeaponType type);

    // The variant at index modulo VariantCount, so -1 is the last one.
    static WeaponVariant VariantAt(int index);

    // A design-text type name or alias, or a member name or number.
    static std::optional<WeaponType> TryParseType(std::string_view text);
    // "Weapon" + a type letter A–G or digit 1–7 + a grade number from 1 (D) to 13 (ZZZ); blanks, "_" and
    // "-" ignored, any case: "weapon-c-5" is S Pierce.
    static std::optional<WeaponVariant> TryParseCanonicalKey(std::string_view key);
    // The first row whose name, localisation key or id equals the key (ignoring case), or whose grade
    // and type a canonical key names; null for a blank key, without a table or a match.
    static const WeaponRow* TryResolveRow(std::string_view key);
    static bool IsReference(std::string_view key);

    // The type a new weapon of that grade gets: Projectile for D and C, else one of the types the
    // Weapon table has at that grade, else any type; uniform over the shared random generator.
    static WeaponType RandomTypeForGrade(WeaponGrade grade);
};

}  // namespace quorbit
