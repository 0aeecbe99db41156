// The rate limit of template sounds, per clip, on the frame counter and the unscaled clock.

#include <cstdint>
#include <map>

#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "projectiles/visuals/ProjectileExternalVfxUtility.h"

namespace quorbit::ProjectileExternalVfxUtility {
namespace {

struct AudioGate {
    // The frame of the last accepted start, the starts accepted in it, and its unscaled time (s).
    std::int32_t frame = 0;
    std::int32_t startsThisFrame = 0;
    float lastStartedAt = 0;
};

std::map<engine::AudioClip, AudioGate>& AudioGates() {
    static std::map<engine::AudioClip, AudioGate> gates;
    return gates;
}

void ResetStatics() { AudioGates().clear(); }

ENGINE_REGISTER_STATICS(Game, &ResetStatics);

}  // namespace

bool CanPlayAudio(const std::optional<engine::AudioClip>& clip) {
    if (!clip) return false;
    const auto frame = static_cast<std::int32_t>(engine::Time::FrameCount());
    const auto now = static_cast<float>(engine::Time::UnscaledTime());
    auto& gates = AudioGates();
    const auto it = gates.find(*clip);
    if (it == gates.end()) {
        gates.emplace(*clip, AudioGate{frame, 1, now});
        return true;
    }
    AudioGate& gate = it->second;
    if (gate.frame == frame) {
        if (gate.startsThisFrame >= MaxClipStartsPerFrame) return false;
        ++gate.startsThisFrame;
        gate.lastStartedAt = now;
        return true;
    }
    if (now - gate.lastStartedAt < MinClipRepeatInterval) return false;
    gate = {frame, 1, now};
    return true;
}

}  // namespace quorbit::ProjectileExternalVfxUtility
