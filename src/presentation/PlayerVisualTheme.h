#pragma once
// Per-weapon overrides of the player's mount picture: the asset "Config/PlayerVisualTheme". Lookups go
// from the most specific entry (type and grade) to the global one; the first match by index wins.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/data/WeaponGrade.h"
#include "core/data/WeaponType.h"
#include "engine/math/Vector.h"

namespace quorbit {

struct PlayerWeaponVisualEntry {
    bool UseType = false;
    WeaponType Type = WeaponType::Projectile;
    bool UseGrade = false;
    WeaponGrade Grade = WeaponGrade::D;
    std::string MountSpriteName;
    bool OverrideRiderLocalPosition = false;
    engine::Vector3 RiderLocalPosition{};
    bool OverrideMuzzleLocalPosition = false;
    // In the mount sprite's local space.
    engine::Vector3 MuzzleLocalPosition{};
    std::vector<std::string> BodyFrameSpriteNames;
    std::vector<std::string> OverlayFrameSpriteNames;
    // Seconds per frame; 0 or less leaves the theme's default.
    float BodyFrameInterval = 0;
    float OverlayFrameInterval = 0;

    static PlayerWeaponVisualEntry FromJson(const nlohmann::json& json);

    bool HasMountSprite() const;
    bool HasBodyFrames() const { return !BodyFrameSpriteNames.empty(); }
    bool HasOverlayFrames() const { return !OverlayFrameSpriteNames.empty(); }
    // An entry without any override is passed over by every lookup but the muzzle's.
    bool HasAnyOverride() const;
};

class PlayerVisualTheme {
public:
    static PlayerVisualTheme FromJson(const nlohmann::json& json);

    // Seconds, at least 0.01.
    float DefaultBodyFrameInterval() const;
    float DefaultOverlayFrameInterval() const;

    // TryGetExact, else TryGetGradeDefault, TryGetTypeDefault, TryGetGlobalDefault.
    std::optional<PlayerWeaponVisualEntry> TryGet(WeaponType type, WeaponGrade grade) const;
    std::optional<PlayerWeaponVisualEntry> TryGetExact(WeaponType type, WeaponGrade grade) const;
    std::optional<PlayerWeaponVisualEntry> TryGetGradeDefault(WeaponGrade grade) const;
    std::optional<PlayerWeaponVisualEntry> TryGetTypeDefault(WeaponType type) const;
    std::optional<PlayerWeaponVisualEntry> TryGetGlobalDefault() const;
    // The muzzle of the first entry that overrides it, tried by the same four scopes; entries that only
    // change other things do not hide a more general muzzle.
    std::optional<engine::Vector3> TryGetMuzzleLocalPosition(WeaponType type, WeaponGrade grade) const;

private:
    // The first entry of that scope for the type and grade that also satisfies `wanted`.
    template <typename Wanted>
    std::optional<PlayerWeaponVisualEntry> First(bool useType, bool useGrade, WeaponType type, WeaponGrade grade,
                                                 Wanted wanted) const;
    std::optional<PlayerWeaponVisualEntry> FirstOverride(bool useType, bool useGrade, WeaponType type,
                                                         WeaponGrade grade) const;

    std::vector<PlayerWeaponVisualEntry> weaponEntries_;
    float defaultBodyFrameInterval_ = 0.1f;
    float defaultOverlayFrameInterval_ = 0.07f;
};

}  // namespace quorbit
