/*
 * Decides whether a show request may pass by comparing the time since the last recorded show with
 * a cooldown. Allow resolves the cooldown, builds the key and records the time when it lets the
 * request through, so asking is not free of effects. Last shows are kept per format and placement,
 * while cooldowns are set per format or per placement.
 */
#include "framework/ads/FrequencyCap.h"

#include <algorithm>
#include <map>

#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"

namespace halvicorn {
namespace {

struct State {
    std::map<AdType, float> typeCooldownSec;
    std::map<std::string, float, std::less<>> placementCooldownSec;
    std::map<std::string, float, std::less<>> lastShownAt;
};

State& S() {
    static State state;
    return state;
}

float Now() { return static_cast<float>(engine::Time::RealtimeSinceStartup()); }

// An empty placement counts as none throughout, so both share the format's own key and cooldown.
bool HasPlacement(const AdPlacement& placement) { return placement && !placement->empty(); }

ENGINE_REGISTER_STATICS(Framework, &FrequencyCap::ResetStatics);

}  // namespace

void FrequencyCap::Configure(AdType type, float cooldownSeconds) {
    S().typeCooldownSec[type] = std::max(0.0f, cooldownSeconds);
}

void FrequencyCap::ConfigurePlacement(const std::string& placement, float cooldownSeconds) {
    if (placement.empty()) return;
    S().placementCooldownSec[placement] = std::max(0.0f, cooldownSeconds);
}

void FrequencyCap::Reset() { S().lastShownAt.clear(); }

bool FrequencyCap::Allow(AdType type, const AdPlacement& placement) {
    const float cooldown = ResolveCooldown(type, placement);
    if (cooldown <= 0) {
        // Recorded even without a cooldown, so that one configured later counts from this show.
        Record(type, placement);
        return true;
    }
    const float now = Now();
    const std::string key = Key(type, placement);
    State& s = S();
    const auto last = s.lastShownAt.find(key);
    // With a cooldown of 30 and a last show at 100 s, a request at 129 s is refused and one at 130
    // s passes. A refusal leaves the old time in place, so repeated requests do not prolong the
    // wait.
    if (last != s.lastShownAt.end() && now - last->second < cooldown) return false;
    s.lastShownAt[key] = now;
    return true;
}

float FrequencyCap::ResolveCooldown(AdType type, const AdPlacement& placement) {
    const State& s = S();
    if (HasPlacement(placement)) {
        // A placement entry of 0 is returned too, which lifts the format's cooldown for that
        // placement.
        const auto found = s.placementCooldownSec.find(*placement);
        if (found != s.placementCooldownSec.end()) return found->second;
    }
    const auto found = s.typeCooldownSec.find(type);
    return found != s.typeCooldownSec.end() ? found->second : 0.0f;
}

void FrequencyCap::Record(AdType type, const AdPlacement& placement) { S().lastShownAt[Key(type, placement)] = Now(); }

std::string FrequencyCap::Key(AdType type, const AdPlacement& placement) {
    if (!HasPlacement(placement)) return AdTypeName(type);
    // Rewarded with "watch_ad" gives "Rewarded:watch_ad". Two placements of one format therefore
    // run separate cooldowns, even when both use the format's length.
    return engine::Format("{0}:{1}", AdTypeName(type), *placement);
}

void FrequencyCap::ResetStatics() {
    State& s = S();
    s.typeCooldownSec = {
        {AdType::Banner, 0.0f}, {AdType::Interstitial, 0.0f}, {AdType::Rewarded, 0.0f}, {AdType::AppOpen, 0.0f}};
    s.placementCooldownSec.clear();
    s.lastShownAt.clear();
}

}  // namespace halvicorn
