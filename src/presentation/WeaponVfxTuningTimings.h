#pragma once
// Timings of the laser sequence and of ricochet bounces, in seconds.

#include <nlohmann/json.hpp>

namespace quorbit {

struct WeaponLaserTiming {
    float ChargePulseOneDelay = 0.06f;
    float ChargePulseTwoDelay = 0.12f;
    float ReleaseDelay = 0.18f;
    float BeamTelegraphTime = 0;
    float BeamExpandTime = 0.06f;
    float BeamHoldTime = 0.16f;
    float BeamCollapseTime = 0.12f;

    static WeaponLaserTiming FromJson(const nlohmann::json& json);
    static WeaponLaserTiming Default() { return {}; }

    float BeamDuration() const { return BeamTelegraphTime + BeamExpandTime + BeamHoldTime + BeamCollapseTime; }
    float TotalDuration() const { return ReleaseDelay + BeamDuration(); }
    // From the beam's start to the moment its damage applies.
    float DamageDelay() const { return BeamTelegraphTime + BeamExpandTime; }

    // The pulses and the release in order, the release at least 0.01, the hold at least 0.01, no time negative.
    WeaponLaserTiming Sanitized() const;
    // Sanitised, then every time scaled so that the total lasts `duration`, then the floors again.
    WeaponLaserTiming FitVisualDuration(float duration) const;
};

struct WeaponRicochetTiming {
    // Between two legs of a ricochet.
    float BounceDelay = 0.08f;

    static WeaponRicochetTiming FromJson(const nlohmann::json& json);
    static WeaponRicochetTiming Default() { return {}; }
    // The bounce delay, at least 0.
    float Sanitized() const;
};

}  // namespace quorbit
