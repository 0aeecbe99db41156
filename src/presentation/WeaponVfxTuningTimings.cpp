/*
 * Reads the laser and ricochet timings from JSON as written and repairs them only on request.
 * Sanitized works on a copy and leaves the stored values alone; FitVisualDuration builds on it, so
 * it scales times that are already in order and not negative.
 */
#include "presentation/WeaponVfxTuningTimings.h"

#include <algorithm>

#include "core/resources/ThemeAssetFields.h"

namespace quorbit {

namespace F = ThemeAssetFields;

WeaponLaserTiming WeaponLaserTiming::FromJson(const nlohmann::json& json) {
    WeaponLaserTiming t;
    t.ChargePulseOneDelay = F::Float(json, "ChargePulseOneDelay", t.ChargePulseOneDelay);
    t.ChargePulseTwoDelay = F::Float(json, "ChargePulseTwoDelay", t.ChargePulseTwoDelay);
    t.ReleaseDelay = F::Float(json, "ReleaseDelay", t.ReleaseDelay);
    t.BeamTelegraphTime = F::Float(json, "BeamTelegraphTime", t.BeamTelegraphTime);
    t.BeamExpandTime = F::Float(json, "BeamExpandTime", t.BeamExpandTime);
    t.BeamHoldTime = F::Float(json, "BeamHoldTime", t.BeamHoldTime);
    t.BeamCollapseTime = F::Float(json, "BeamCollapseTime", t.BeamCollapseTime);
    return t;
}

WeaponLaserTiming WeaponLaserTiming::Sanitized() const {
    WeaponLaserTiming t = *this;
    // The floor stands first in std::max because a NaN in second place loses the comparison, so
    // the floor is returned.
    t.ChargePulseOneDelay = std::max(0.0f, t.ChargePulseOneDelay);
    // Each step builds on the one just repaired, so the order of these lines matters: delays of
    // 0.2, 0.1 and 0.15 all become 0.2.
    t.ChargePulseTwoDelay = std::max(t.ChargePulseOneDelay, t.ChargePulseTwoDelay);
    t.ReleaseDelay = std::max(0.01f, std::max(t.ChargePulseTwoDelay, t.ReleaseDelay));
    t.BeamTelegraphTime = std::max(0.0f, t.BeamTelegraphTime);
    t.BeamExpandTime = std::max(0.0f, t.BeamExpandTime);
    t.BeamHoldTime = std::max(0.01f, t.BeamHoldTime);
    t.BeamCollapseTime = std::max(0.0f, t.BeamCollapseTime);
    return t;
}

WeaponLaserTiming WeaponLaserTiming::FitVisualDuration(float duration) const {
    WeaponLaserTiming t = Sanitized();
    // The default times add up to 0.52, so a duration of 0.26 gives a factor of 0.5 and halves the
    // release delay from 0.18 to 0.09. Both floors keep the factor positive and the division away
    // from zero.
    const float k = std::max(0.01f, duration) / std::max(0.01f, t.TotalDuration());
    for (float* value : {&t.ChargePulseOneDelay, &t.ChargePulseTwoDelay, &t.ReleaseDelay, &t.BeamTelegraphTime,
                         &t.BeamExpandTime, &t.BeamHoldTime, &t.BeamCollapseTime})
        *value *= k;
    // The floors again, which the scaling may have crossed.
    return t.Sanitized();
}

WeaponRicochetTiming WeaponRicochetTiming::FromJson(const nlohmann::json& json) {
    return {.BounceDelay = F::Float(json, "BounceDelay", Default().BounceDelay)};
}

float WeaponRicochetTiming::Sanitized() const { return std::max(0.0f, BounceDelay); }

}  // namespace quorbit
