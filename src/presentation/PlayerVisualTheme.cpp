/*
 * Loads weapon picture overrides from JSON and finds the one that fits a weapon type and grade.
 * Lookups walk the scopes in a fixed order and scan the entries by index within each, handing back
 * a copy of the first match. Entries are not merged: the winner is used whole, even if a later one
 * sets more. The general lookups and the muzzle lookup share this scan and differ only in which
 * entries they accept.
 */
#include "presentation/PlayerVisualTheme.h"

#include <algorithm>

#include "core/resources/ThemeAssetFields.h"

namespace quorbit {

namespace F = ThemeAssetFields;

namespace {

// Compared with an entry's UseType and UseGrade. The four pairs in the list below cover every
// combination, and their order makes a grade-wide entry win over a type-wide one.
struct Scope {
    bool useType;
    bool useGrade;
};
// From the most specific entries to the global ones.
constexpr Scope kScopes[] = {{true, true}, {false, true}, {true, false}, {false, false}};

}  // namespace

// The intervals fall back to 0, which later leaves the theme's default in force.
PlayerWeaponVisualEntry PlayerWeaponVisualEntry::FromJson(const nlohmann::json& json) {
    PlayerWeaponVisualEntry entry;
    entry.UseType = F::Bool(json, "UseType", false);
    entry.Type = F::Enum(json, "Type", entry.Type);
    entry.UseGrade = F::Bool(json, "UseGrade", false);
    entry.Grade = F::Enum(json, "Grade", entry.Grade);
    entry.MountSpriteName = F::Text(json, "MountSpriteName");
    entry.OverrideRiderLocalPosition = F::Bool(json, "OverrideRiderLocalPosition", false);
    entry.RiderLocalPosition = F::Vector3(json, "RiderLocalPosition", {});
    entry.OverrideMuzzleLocalPosition = F::Bool(json, "OverrideMuzzleLocalPosition", false);
    entry.MuzzleLocalPosition = F::Vector3(json, "MuzzleLocalPosition", {});
    entry.BodyFrameSpriteNames = F::Texts(json, "BodyFrameSpriteNames");
    entry.OverlayFrameSpriteNames = F::Texts(json, "OverlayFrameSpriteNames");
    entry.BodyFrameInterval = F::Float(json, "BodyFrameInterval", 0);
    entry.OverlayFrameInterval = F::Float(json, "OverlayFrameInterval", 0);
    return entry;
}

bool PlayerWeaponVisualEntry::HasMountSprite() const { return !F::IsBlank(MountSpriteName); }

// The rider and muzzle flags count even when their position is zero. A lone interval counts too:
// an entry with only BodyFrameInterval 0.2 is found, and the mount then gets its empty frame lists
// instead of the built-in frames.
bool PlayerWeaponVisualEntry::HasAnyOverride() const {
    return HasMountSprite() || OverrideRiderLocalPosition || OverrideMuzzleLocalPosition || HasBodyFrames() ||
           HasOverlayFrames() || BodyFrameInterval > 0 || OverlayFrameInterval > 0;
}

// The intervals are stored as read; the getters below apply the lower limit.
PlayerVisualTheme PlayerVisualTheme::FromJson(const nlohmann::json& json) {
    PlayerVisualTheme theme;
    theme.weaponEntries_ =
        F::Records<PlayerWeaponVisualEntry>(json, "_weaponEntries", &PlayerWeaponVisualEntry::FromJson);
    theme.defaultBodyFrameInterval_ = F::Float(json, "_defaultBodyFrameInterval", theme.defaultBodyFrameInterval_);
    theme.defaultOverlayFrameInterval_ =
        F::Float(json, "_defaultOverlayFrameInterval", theme.defaultOverlayFrameInterval_);
    return theme;
}

// A stored 0 or negative value reads as 0.01, so callers get a positive frame time.
float PlayerVisualTheme::DefaultBodyFrameInterval() const { return std::max(0.01f, defaultBodyFrameInterval_); }
float PlayerVisualTheme::DefaultOverlayFrameInterval() const { return std::max(0.01f, defaultOverlayFrameInterval_); }

// Defined here rather than in the header, so it can only be instantiated from this file.
template <typename Wanted>
std::optional<PlayerWeaponVisualEntry> PlayerVisualTheme::First(bool useType, bool useGrade, WeaponType type,
                                                                WeaponGrade grade, Wanted wanted) const {
    for (const PlayerWeaponVisualEntry& entry : weaponEntries_) {
        // The flags must equal the scope exactly: an entry with UseType set is skipped in the
        // global scope even when its type fits.
        if (!wanted(entry) || entry.UseType != useType || entry.UseGrade != useGrade) continue;
        // A type or grade outside the scope is ignored, whatever the entry or the caller holds
        // there.
        if ((!useType || entry.Type == type) && (!useGrade || entry.Grade == grade)) return entry;
    }
    return std::nullopt;
}

std::optional<PlayerWeaponVisualEntry> PlayerVisualTheme::FirstOverride(bool useType, bool useGrade, WeaponType type,
                                                                        WeaponGrade grade) const {
    return First(useType, useGrade, type, grade, [](const PlayerWeaponVisualEntry& e) { return e.HasAnyOverride(); });
}

// An exact entry that overrides only the muzzle still wins here and hides a grade-wide entry with
// a sprite.
std::optional<PlayerWeaponVisualEntry> PlayerVisualTheme::TryGet(WeaponType type, WeaponGrade grade) const {
    for (const Scope scope : kScopes)
        if (auto entry = FirstOverride(scope.useType, scope.useGrade, type, grade)) return entry;
    return std::nullopt;
}

std::optional<PlayerWeaponVisualEntry> PlayerVisualTheme::TryGetExact(WeaponType type, WeaponGrade grade) const {
    return FirstOverride(true, true, type, grade);
}

// Projectile is only a filler; this scope does not compare types.
std::optional<PlayerWeaponVisualEntry> PlayerVisualTheme::TryGetGradeDefault(WeaponGrade grade) const {
    return FirstOverride(false, true, WeaponType::Projectile, grade);
}

// D is only a filler, as grades are not compared here.
std::optional<PlayerWeaponVisualEntry> PlayerVisualTheme::TryGetTypeDefault(WeaponType type) const {
    return FirstOverride(true, false, type, WeaponGrade::D);
}

std::optional<PlayerWeaponVisualEntry> PlayerVisualTheme::TryGetGlobalDefault() const {
    return FirstOverride(false, false, WeaponType::Projectile, WeaponGrade::D);
}

// Uses its own filter instead of FirstOverride, so an exact entry without a muzzle is passed over
// and the search goes on to the wider scopes.
std::optional<engine::Vector3> PlayerVisualTheme::TryGetMuzzleLocalPosition(WeaponType type, WeaponGrade grade) const {
    const auto overridesMuzzle = [](const PlayerWeaponVisualEntry& e) { return e.OverrideMuzzleLocalPosition; };
    for (const Scope scope : kScopes)
        if (auto entry = First(scope.useType, scope.useGrade, type, grade, overridesMuzzle))
            return entry->MuzzleLocalPosition;
    return std::nullopt;
}

}  // namespace quorbit
