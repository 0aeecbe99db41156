#pragma once
// What the mount of a cat shows for its equipped weapon: the sprite name, where the cat sits, where the
// shots leave and the animation frames. The player visual theme is asked first; without an entry the
// built-in naming rules and tables apply.

#include <optional>
#include <string>
#include <vector>

#include "core/data/WeaponGrade.h"
#include "core/data/WeaponType.h"
#include "engine/math/Vector.h"
#include "presentation/PlayerVisualTheme.h"

namespace quorbit {

struct MountAnimation {
    std::vector<std::string> BodyFrames;
    std::vector<std::string> OverlayFrames;
    // Seconds per frame.
    float BodyFrameInterval = 0;
    float OverlayFrameInterval = 0;
};

class PlayerMountVisualRules {
public:
    PlayerMountVisualRules() = delete;

    // Rider position of grades D and C without a theme override.
    static constexpr engine::Vector3 DefaultRiderLocalPosition{0, 0, 0};
    // Added to every rider position: the cat skin pictures are centred.
    static constexpr engine::Vector3 CenteredSkinRiderCorrection{0.01f, 0.18f, 0};

    // The theme entry's mount sprite, else "Weapon_1" (D), "Weapon_2" (C), or "Weapon_<letter>_<r>-1".
    static std::string SpriteName(WeaponType type, WeaponGrade grade);
    // The theme entry's override, else the rider table from grade B on; plus the skin correction.
    static engine::Vector3 RiderLocalPosition(WeaponType type, WeaponGrade grade);
    // Only the theme supplies muzzles; none without one.
    static std::optional<engine::Vector3> TryMuzzleLocalPosition(WeaponType type, WeaponGrade grade);
    static MountAnimation AnimationSpriteNames(WeaponType type, WeaponGrade grade);
    static std::optional<PlayerWeaponVisualEntry> TryThemeEntry(WeaponType type, WeaponGrade grade);

    // "A" to "G" by type; "A" for a value outside the enumeration.
    static char TypeCode(WeaponType type);
    // The art's grade number: grade - 1, clamped to 1..13.
    static int ResourceGrade(WeaponGrade grade);
    // (0, table value, 0); the last column for resource grades outside 1..13; zero for an unknown type.
    static engine::Vector3 RiderPosition(WeaponType type, int resourceGrade);
    // Built-in body frames of resource grades 9 to 11; 0 elsewhere.
    static int NewBodyFrameCount(WeaponType type, int resourceGrade);
    // stem-1 .. stem-count.
    static std::vector<std::string> FrameNames(const std::string& stem, int count);
    // stem-2 .. stem-last.
    static std::vector<std::string> OverlayFrames(const std::string& stem, int last);
};

}  // namespace quorbit
