/*
 * Turns each combat event into a clip name, a volume and a random pitch, and sends them through
 * TryPlay, the one place that checks cooldowns and reaches the audio manager. Fire and Hit read
 * its result: a false for the specific clip, be it from the cooldown or a failed play, moves them
 * on to the general clip. The map of last plays is the shared state, and ResetStatics empties it
 * so that no clip is held back.
 */
#include "presentation/WeaponCombatAudio.h"

#include <string>
#include <unordered_map>

#include "core/audio/AudioManager.h"
#include "core/audio/ServiceRootAudio.h"
#include "core/data/EnumNames.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"

namespace quorbit {
namespace {

struct FireSound {
    float volume;
    float minPitch;
    float maxPitch;
};

FireSound FireSoundOf(WeaponType type) {
    switch (type) {
        case WeaponType::Spread:
            return {0.72f, 0.86f, 0.96f};
        case WeaponType::Pierce:
            return {0.64f, 1.08f, 1.18f};
        case WeaponType::Explode:
        case WeaponType::Missile:
            return {0.82f, 0.78f, 0.90f};
        case WeaponType::Laser:
            return {0.68f, 1.02f, 1.12f};
        case WeaponType::ThreeAttack:
            return {0.62f, 1.00f, 1.14f};
        default:
            return {0.58f, 0.94f, 1.06f};
    }
}

// Unscaled time of each clip's last successful play.
std::unordered_map<std::string, double>& LastPlayed() {
    // Created at the first call, so it exists for whichever caller comes first, whatever the order
    // of static initialisation.
    static std::unordered_map<std::string, double> lastPlayed;
    return lastPlayed;
}

// Built once per type: every shot asks for its type's clip.
const std::string& FireClipName(WeaponType type) {
    static std::unordered_map<WeaponType, std::string> names;
    // try_emplace leaves an existing entry alone, so the string is built only on insertion. Map
    // elements stay put when the table grows, which keeps returned references valid.
    const auto [name, added] = names.try_emplace(type);
    if (added) name->second = std::string(WeaponCombatAudio::FirePrefix) + EnumName(type);
    return name->second;
}

float Pitch(float min, float max) { return engine::Random::Shared().Range(min, max); }

}  // namespace

ENGINE_REGISTER_STATICS(Game, &WeaponCombatAudio::ResetStatics);

bool WeaponCombatAudio::TryPlay(const std::string& clipName, float cooldown, float volume, float pitch) {
    AudioManager* audio = ServiceRootAudio::Current();
    if (!audio) return false;
    const double now = engine::Time::UnscaledTime();
    // A clip without an entry passes at once. With a cooldown of 0.045, a play at 10.00 blocks one
    // at 10.03 but not one at 10.05.
    if (const auto last = LastPlayed().find(clipName); last != LastPlayed().end() && now - last->second < cooldown)
        return false;
    if (!audio->TryPlaySFX(clipName, volume, pitch)) return false;
    LastPlayed()[clipName] = now;
    return true;
}

void WeaponCombatAudio::Fire(WeaponType type) {
    const FireSound sound = FireSoundOf(type);
    if (TryPlay(FireClipName(type), FireCooldown, sound.volume, Pitch(sound.minPitch, sound.maxPitch))) return;
    TryPlay(std::string(FireFallback), FireCooldown, sound.volume, Pitch(sound.minPitch, sound.maxPitch));
}

void WeaponCombatAudio::Hit(DamageTextKind kind) {
    // The pitch is drawn before TryPlay runs, so the shared random generator advances even when
    // the clip stays silent.
    if (kind == DamageTextKind::Critical && TryPlay(std::string(CritName), HitCooldown, 0.82f, Pitch(0.96f, 1.06f)))
        return;
    TryPlay(std::string(HitName), HitCooldown, 0.58f, Pitch(0.94f, 1.08f));
}

void WeaponCombatAudio::Kill() { TryPlay(std::string(KillName), KillCooldown, 0.72f, Pitch(0.95f, 1.05f)); }

void WeaponCombatAudio::ResetStatics() { LastPlayed().clear(); }

}  // namespace quorbit
