/*
 * Answers questions about a weapon from its grade and type alone, searching the Weapon design
 * table afresh on each call and caching no result. The numeric lookups go through RowOf, which
 * settles the type first, and then swap a missing or unusable value for a fixed fallback. Text
 * keys take another path: TryParseCanonicalKey reads a grade and type out of the key, and
 * TryResolveRow matches rows against that pair or against the row's own texts. The WeaponInstance
 * stats at the end forward to the same lookups, so an owned weapon holds no stats of its own.
 */
#include "progression/Weapon.h"

#include <algorithm>
#include <vector>

#include "core/data/GameData.h"
#include "core/data/rows/WeaponRow.h"
#include "core/numbers/NumberText.h"
#include "core/ui/UiLoc.h"
#include "engine/core/Random.h"
#include "progression/WeaponInstance.h"

namespace quorbit {
namespace {

// A value the row gives only when the row exists and the value passes `usable`.
template <typename Value, typename Usable>
Value RowValueOr(WeaponGrade grade, WeaponType type, Value WeaponRow::*field, Usable usable, Value fallback) {
    // RowOf normalises the type, so a D Laser gets the value of the D Projectile row.
    const WeaponRow* row = Weapon::RowOf(grade, type);
    return row != nullptr && usable(row->*field) ? row->*field : fallback;
}

// NaN fails this comparison as well, so it takes the fallback like zero or a negative value.
bool Positive(float value) { return value > 0; }

// Trims only the row's text; the key must arrive trimmed, as TryResolveRow sees to.
bool EqualsTrimmed(std::string_view text, std::string_view key) {
    return detail::EqualsIgnoringCase(NumberText::Trim(text), key);
}

}  // namespace

WeaponType Weapon::NormalizeType(WeaponGrade grade, WeaponType type) {
    return UsesSingleOnly(grade) ? WeaponType::Projectile : type;
}

const WeaponRow* Weapon::RowOf(WeaponGrade grade, WeaponType type) {
    const DataTable<WeaponRow>* table = GameData::Table<WeaponRow>();
    if (table == nullptr) return nullptr;
    const WeaponType normalized = NormalizeType(grade, type);
    // Only the requested type is normalised, not the row's, so a D or C row of another type is
    // never returned here.
    for (const WeaponRow& row : table->All()) {
        if (row.Grade == grade && row.Type == normalized) return &row;
    }
    return nullptr;
}

BigNumber Weapon::AttackOf(WeaponGrade grade, WeaponType type) {
    const WeaponRow* row = RowOf(grade, type);
    // Damage is passed on as the row has it; unlike the other stats, only a missing row leads to
    // the fallback.
    return row != nullptr ? row->Damage : BigNumber::Zero;
}

float Weapon::IntervalOf(WeaponGrade grade, WeaponType type) {
    return RowValueOr(grade, type, &WeaponRow::CoolDown, Positive, 1.0f);
}

float Weapon::MinimumIntervalOf(WeaponGrade grade, WeaponType type) {
    return RowValueOr(
        grade, type, &WeaponRow::MinimumInterval, [](float value) { return value >= 0; }, 0.0f);
}

float Weapon::RangeOf(WeaponGrade grade, WeaponType type) {
    return RowValueOr(grade, type, &WeaponRow::Range, Positive, 1.0f);
}

float Weapon::DetectionRangeOf(WeaponGrade grade, WeaponType type) {
    return RowValueOr(grade, type, &WeaponRow::DetectionRange, Positive, 1.0f);
}

float Weapon::ExplodeRadiusOf(WeaponGrade grade, WeaponType type) {
    return RowValueOr(grade, type, &WeaponRow::ExplodeRadius, Positive, 0.0f);
}

int Weapon::ExpectedHitsOf(WeaponGrade grade, WeaponType type) {
    return RowValueOr(
        grade, type, &WeaponRow::ExpectedHits, [](int value) { return value > 0; }, DefaultExpectedHitsOf(type));
}

int Weapon::DefaultExpectedHitsOf(WeaponType type) {
    return type == WeaponType::Spread || type == WeaponType::ThreeAttack ? 3 : 1;
}

std::string Weapon::GradeName(WeaponGrade grade) { return EnumName(grade); }

std::string Weapon::TypeName(WeaponType type) {
    // Indexed by the type's number, so the order must follow the enum, and a new type needs its
    // key here or the lookup would read past the end.
    static constexpr std::string_view kKeys[] = {
        "weapon_type_single",  "weapon_type_shotgun", "weapon_type_pierce",   "weapon_type_explosive",
        "weapon_type_missile", "weapon_type_laser",   "weapon_type_ricochet",
    };
    const int index = static_cast<int>(type);
    if (!IsEnumMember<WeaponType>(index)) return {};
    return UiLoc::Format("Weapon", kKeys[index]);
}

engine::Color Weapon::ShotColor(WeaponType type) {
    switch (type) {
        case WeaponType::Spread:
            return {0.55f, 0.95f, 1.0f, 1};
        case WeaponType::Pierce:
            return {0.8f, 0.9f, 0.4f, 1};
        case WeaponType::Explode:
            return {1.0f, 0.6f, 0.2f, 1};
        case WeaponType::Missile:
            return {1.0f, 0.36f, 0.24f, 1};
        case WeaponType::Laser:
            return {0.4f, 0.95f, 1.0f, 1};
        default:
            return {1.0f, 0.9f, 0.3f, 1};
    }
}

WeaponVariant Weapon::VariantAt(int index) {
    // In C++ the remainder keeps the sign of the dividend, hence the second step: with 13 grades
    // and 7 types there are 79 variants, and -1 gives (-1 + 79) % 79 = 78.
    const int i = (index % VariantCount + VariantCount) % VariantCount;
    if (i < 2) return {Grades[static_cast<std::size_t>(i)], WeaponType::Projectile};
    // From here on each grade takes a block of 7 types: index 78 gives j = 76, grade 76 / 7 + 2 =
    // 12 (ZZZ) and type 76 % 7 = 6, the last one.
    const int j = i - 2;
    const int types = static_cast<int>(Types.size());
    return {Grades[static_cast<std::size_t>(j / types + 2)], Types[static_cast<std::size_t>(j % types)]};
}

std::optional<WeaponType> Weapon::TryParseType(std::string_view text) { return TryParseWeaponType(text); }

std::optional<WeaponVariant> Weapon::TryParseCanonicalKey(std::string_view key) {
    constexpr std::string_view kPrefix = "weapon";
    const std::string normalized = NormalizeWeaponTypeName(key);
    if (!normalized.starts_with(kPrefix)) return std::nullopt;
    const std::string_view rest = std::string_view(normalized).substr(kPrefix.size());
    // At least a type mark and one more character are needed; this also keeps front and substr(1)
    // within the text.
    if (rest.size() < 2) return std::nullopt;
    const std::optional<std::int32_t> number = NumberText::ParseInt32(rest.substr(1));
    if (!number) return std::nullopt;
    const char mark = rest.front();
    // Stays -1 for a mark outside both ranges, such as "h", which IsEnumMember then rejects. In
    // "weaponc5" the mark "c" gives 2 and the number 5 gives grade 4.
    int type = -1;
    if (mark >= '1' && mark <= '7') type = mark - '1';
    if (mark >= 'a' && mark <= 'g') type = mark - 'a';
    // Widened to 64 bits before subtracting, so the smallest int cannot overflow; a written 0
    // becomes -1 and is refused below.
    const std::int64_t grade = std::int64_t{*number} - 1;
    if (!IsEnumMember<WeaponType>(type) || grade < 0 || grade > static_cast<int>(MaxGrade)) return std::nullopt;
    return WeaponVariant{static_cast<WeaponGrade>(grade), static_cast<WeaponType>(type)};
}

const WeaponRow* Weapon::TryResolveRow(std::string_view key) {
    key = NumberText::Trim(key);
    if (key.empty()) return nullptr;
    const std::optional<WeaponVariant> canonical = TryParseCanonicalKey(key);
    const DataTable<WeaponRow>* table = GameData::Table<WeaponRow>();
    if (table == nullptr) return nullptr;
    // Table order decides between matches: an earlier row that fits the canonical grade and type
    // wins over a later one whose name equals the key.
    for (const WeaponRow& row : table->All()) {
        if (EqualsTrimmed(row.Name, key) || EqualsTrimmed(row.Localize, key) || EqualsTrimmed(row.Id(), key)) {
            return &row;
        }
        // The parsed type is compared as written, without NormalizeType, so "weapon-b-1" fits only
        // a row that is itself D Spread.
        if (canonical && row.Grade == canonical->Grade && row.Type == canonical->Type) return &row;
    }
    return nullptr;
}

bool Weapon::IsReference(std::string_view key) { return TryResolveRow(key) != nullptr; }

WeaponType Weapon::RandomTypeForGrade(WeaponGrade grade) {
    // Returns before the shared generator is used, so a D or C weapon does not advance the random
    // sequence.
    if (UsesSingleOnly(grade)) return WeaponType::Projectile;
    std::vector<WeaponType> types;
    if (const DataTable<WeaponRow>* table = GameData::Table<WeaponRow>()) {
        for (const WeaponRow& row : table->All()) {
            // Each type is listed once, so several rows of one type at this grade do not make it
            // likelier.
            if (row.Grade == grade && std::find(types.begin(), types.end(), row.Type) == types.end()) {
                types.push_back(row.Type);
            }
        }
    }
    // Also covers a missing table; without it the pick below would index an empty list.
    if (types.empty()) types.assign(Types.begin(), Types.end());
    return types[static_cast<std::size_t>(engine::Random::Shared().Range(0, static_cast<int>(types.size())))];
}

BigNumber WeaponInstance::Attack() const { return Weapon::AttackOf(Grade, Type); }

float WeaponInstance::Interval() const { return Weapon::IntervalOf(Grade, Type); }

float WeaponInstance::MinimumInterval() const { return Weapon::MinimumIntervalOf(Grade, Type); }

float WeaponInstance::Range() const { return Weapon::RangeOf(Grade, Type); }

float WeaponInstance::DetectionRange() const { return Weapon::DetectionRangeOf(Grade, Type); }

float WeaponInstance::ExplodeRadius() const { return Weapon::ExplodeRadiusOf(Grade, Type); }

// The interval's fallback keeps it positive.
BigNumber WeaponInstance::Dps() const { return Attack() * static_cast<double>(1.0f / Interval()); }

}  // namespace quorbit
