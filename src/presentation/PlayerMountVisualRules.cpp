/*
 * Works out a mount's picture, rider seat, muzzle and frames for a weapon type and grade, with the
 * theme's answer taken before the built-in one. Nothing is cached: the static lookups fetch the
 * theme from ThemeDatabase on every call, so answers follow whatever theme it returns at that
 * moment. Built-in answers turn the type into a letter and the grade into a resource grade, then
 * build names from a shared stem or read the tables. The muzzle has no built-in answer.
 */
#include "presentation/PlayerMountVisualRules.h"

#include <algorithm>
#include <array>

#include "engine/text/Format.h"
#include "presentation/ThemeDatabase.h"

namespace quorbit {
namespace {

// Row count of both tables. A new weapon type needs a row in each, since a missing row would
// compile and read as zeros, and the literal 6 in TypeCode must grow with it.
constexpr int kTypeCount = 7;

// By type, resource grades 1 to 13, then the value for grades outside them.
constexpr std::array<std::array<float, 14>, kTypeCount> kRiderHeights{{
    {0.18f, 0.16f, 0.12f, 0.08f, 0.12f, 0.08f, 0.31f, 0.32f, 0.42f, -0.08f, -0.28f, -0.28f, -0.28f, 0.32f},
    {0.28f, -0.18f, 0.22f, -0.12f, 0.05f, -0.02f, 0.65f, 0.82f, 0.47f, 0.47f, 0.82f, 0.82f, 0.82f, 0.82f},
    {-0.08f, -0.12f, -0.05f, -0.08f, 0.02f, 0.04f, 0.2f, 0.18f, 0.62f, -0.23f, -0.43f, -0.43f, -0.43f, 0.18f},
    {0.12f, 0.08f, 0.18f, 0.16f, 0.15f, 0.14f, 0.14f, 0.14f, 0.82f, 0.62f, 0.82f, 0.82f, 0.82f, 0.14f},
    {0.08f, 0.12f, 0.16f, 0.18f, 0.12f, 0.14f, -0.03f, 0.31f, 0.52f, 0.82f, 1.07f, 1.07f, 1.07f, 0.31f},
    {-0.04f, -0.02f, 0.02f, 0.08f, 0.02f, 0.06f, 0.48f, 0.48f, -0.48f, 0.12f, 0.67f, 0.67f, 0.67f, 0.48f},
    {-0.02f, -0.08f, -0.08f, -0.02f, -0.04f, -0.02f, 0.1f, 0.21f, -0.28f, -0.08f, 0.27f, 0.27f, 0.27f, 0.21f},
}};

// By type, resource grades 9 to 11.
constexpr std::array<std::array<int, 3>, kTypeCount> kBodyFrameCounts{{
    {2, 1, 2},
    {2, 2, 1},
    {2, 1, 2},
    {1, 1, 2},
    {2, 1, 2},
    {2, 2, 1},
    {1, 2, 2},
}};

// Guards the table lookups: a cast value below 0 or above 6 would index past the rows.
bool IsKnown(WeaponType type) { return static_cast<int>(type) >= 0 && static_cast<int>(type) < kTypeCount; }

// Type value 2 with resource grade 9 gives "Weapon_C_9"; the callers append the frame number.
std::string Stem(WeaponType type, int resourceGrade) {
    return engine::Format("Weapon_{0}_{1}", std::string(1, PlayerMountVisualRules::TypeCode(type)), resourceGrade);
}

// Both ends are included, and a last below first gives an empty list, so a frame count of 0 yields
// no names.
std::vector<std::string> NumberedNames(const std::string& stem, int first, int last) {
    std::vector<std::string> names;
    for (int n = first; n <= last; ++n) names.push_back(engine::Format("{0}-{1}", stem, n));
    return names;
}

}  // namespace

// Empty both when no theme is loaded and when no entry matches, so callers need only one check
// before using the built-in rules.
std::optional<PlayerWeaponVisualEntry> PlayerMountVisualRules::TryThemeEntry(WeaponType type, WeaponGrade grade) {
    const PlayerVisualTheme* theme = ThemeDatabase::PlayerVisuals();
    return theme ? theme->TryGet(type, grade) : std::nullopt;
}

// An entry found without a mount sprite falls through to the built-in name; more general entries
// are not searched for one. D and C have fixed names without a type letter. Type value 2 with
// grade value 10 gives "Weapon_C_9-1".
std::string PlayerMountVisualRules::SpriteName(WeaponType type, WeaponGrade grade) {
    if (const auto entry = TryThemeEntry(type, grade); entry && entry->HasMountSprite()) return entry->MountSpriteName;
    if (grade == WeaponGrade::D) return "Weapon_1";
    if (grade == WeaponGrade::C) return "Weapon_2";
    return Stem(type, ResourceGrade(grade)) + "-1";
}

// The skin correction is added last, so it also shifts a theme override. Type value 0 with grade
// value 10 reads column 9 of the table, 0.42, and ends at (0.01, 0.60, 0).
engine::Vector3 PlayerMountVisualRules::RiderLocalPosition(WeaponType type, WeaponGrade grade) {
    engine::Vector3 position = DefaultRiderLocalPosition;
    if (const auto entry = TryThemeEntry(type, grade); entry && entry->OverrideRiderLocalPosition)
        position = entry->RiderLocalPosition;
    else if (static_cast<int>(grade) >= static_cast<int>(WeaponGrade::B))
        position = RiderPosition(type, std::min(static_cast<int>(grade) - 1, 13));
    return position + CenteredSkinRiderCorrection;
}

std::optional<engine::Vector3> PlayerMountVisualRules::TryMuzzleLocalPosition(WeaponType type, WeaponGrade grade) {
    const PlayerVisualTheme* theme = ThemeDatabase::PlayerVisuals();
    return theme ? theme->TryGetMuzzleLocalPosition(type, grade) : std::nullopt;
}

// The order of the checks decides the result: theme entry, then grades below B, then the counted
// frames of resource grades 9 to 11, then the rule of the type.
MountAnimation PlayerMountVisualRules::AnimationSpriteNames(WeaponType type, WeaponGrade grade) {
    const PlayerVisualTheme* theme = ThemeDatabase::PlayerVisuals();
    MountAnimation animation{.BodyFrameInterval = theme ? theme->DefaultBodyFrameInterval() : 0.1f,
                             .OverlayFrameInterval = theme ? theme->DefaultOverlayFrameInterval() : 0.07f};
    if (const auto entry = TryThemeEntry(type, grade)) {
        // An entry replaces the built-in frames, even with no frames of its own.
        animation.BodyFrames = entry->BodyFrameSpriteNames;
        animation.OverlayFrames = entry->OverlayFrameSpriteNames;
        // Only a positive interval replaces the default set above.
        if (entry->BodyFrameInterval > 0) animation.BodyFrameInterval = entry->BodyFrameInterval;
        if (entry->OverlayFrameInterval > 0) animation.OverlayFrameInterval = entry->OverlayFrameInterval;
        return animation;
    }
    // D and C have no built-in frames; the lists stay empty while the intervals are still filled
    // in.
    if (static_cast<int>(grade) < static_cast<int>(WeaponGrade::B)) return animation;

    // Capped so that higher grades share the last art: grade value 16 becomes 14, then 13.
    const int r = std::min(static_cast<int>(grade), 14) - 1;
    const std::string stem = Stem(type, r);
    // The count is at least 1 for resource grades 9 to 11, even for an unknown type, so those
    // never reach the switch and get no overlay frames.
    if (const int n = NewBodyFrameCount(type, r); n >= 1) {
        animation.BodyFrames = FrameNames(stem, n);
        animation.BodyFrameInterval = 0.14f;
        return animation;
    }
    switch (type) {
        case WeaponType::ThreeAttack:
            if (grade >= WeaponGrade::SSS) animation.BodyFrames = FrameNames(stem, 2);
            break;
        case WeaponType::Spread:
            animation.BodyFrames = FrameNames(stem, 1);
            // The body holds picture 1, so overlays start at 2: pictures 2 to 4 for resource grade
            // 1, else 2 and 3.
            animation.OverlayFrames = OverlayFrames(stem, r == 1 ? 4 : 3);
            break;
        case WeaponType::Projectile:
            animation.BodyFrames = FrameNames(stem, 2);
            break;
        default:
            break;
    }
    return animation;
}

char PlayerMountVisualRules::TypeCode(WeaponType type) {
    const int value = static_cast<int>(type);
    return value >= 1 && value <= 6 ? static_cast<char>('A' + value) : 'A';
}

int PlayerMountVisualRules::ResourceGrade(WeaponGrade grade) { return std::clamp(static_cast<int>(grade) - 1, 1, 13); }

// An unknown type gives zero before the table is touched. Resource grade 9 reads index 8, while 0
// or 14 reads index 13, the extra column.
engine::Vector3 PlayerMountVisualRules::RiderPosition(WeaponType type, int resourceGrade) {
    if (!IsKnown(type)) return {};
    const auto& heights = kRiderHeights[static_cast<std::size_t>(type)];
    const std::size_t column =
        resourceGrade >= 1 && resourceGrade <= 13 ? static_cast<std::size_t>(resourceGrade - 1) : heights.size() - 1;
    return {0, heights[column], 0};
}

// The grade is tested first, so an unknown type gives 1 only within 9 to 11 and 0 elsewhere.
int PlayerMountVisualRules::NewBodyFrameCount(WeaponType type, int resourceGrade) {
    if (resourceGrade < 9 || resourceGrade > 11) return 0;
    if (!IsKnown(type)) return 1;
    return kBodyFrameCounts[static_cast<std::size_t>(type)][static_cast<std::size_t>(resourceGrade - 9)];
}

std::vector<std::string> PlayerMountVisualRules::FrameNames(const std::string& stem, int count) {
    return NumberedNames(stem, 1, count);
}

std::vector<std::string> PlayerMountVisualRules::OverlayFrames(const std::string& stem, int last) {
    return NumberedNames(stem, 2, last);
}

}  // namespace quorbit
