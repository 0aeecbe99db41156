#pragma once
// The weapon sounds of combat (fire, hit, critical hit, kill) through the service root's audio manager.
// Each clip has a cooldown on the unscaled clock, counted from its last successful play, so different
// clips never block each other; a play that fails (no audio manager, sound off, clip missing) starts
// no cooldown. Fire sounds take a volume and a random pitch range per weapon type. The cooldowns live
// for the process (tests reset them with the statics). Main thread only.

#include <string>
#include <string_view>

#include "core/data/WeaponType.h"
#include "world/combat/DamageTextKind.h"

namespace quorbit {

class WeaponCombatAudio {
public:
    WeaponCombatAudio() = delete;

    // The fire clip of a type is this prefix and the type's member name (its number out of range).
    static constexpr std::string_view FirePrefix = "SFX_Weapon_Fire_";
    static constexpr std::string_view FireFallback = "SFX_Weapon_Fire";
    static constexpr std::string_view HitName = "SFX_Weapon_Hit";
    static constexpr std::string_view CritName = "SFX_Weapon_Crit";
    static constexpr std::string_view KillName = "SFX_Weapon_Kill";
    // Seconds between two plays of one clip.
    static constexpr float FireCooldown = 0.045f;
    static constexpr float HitCooldown = 0.035f;
    static constexpr float KillCooldown = 0.06f;

    // The type's fire clip, else the generic one, at the type's volume and a pitch from its range.
    static void Fire(WeaponType type);
    // Critical: the critical clip, else (and for every other kind) the hit clip.
    static void Hit(DamageTextKind kind);
    static void Kill();

    // Plays the clip unless it played less than cooldown seconds ago; true when it played.
    static bool TryPlay(const std::string& clipName, float cooldown, float volume, float pitch);

    static void ResetStatics();
};

}  // namespace quorbit
