/*
 * Holds the intro's camera timing and its list of day settings. The camera starts wider than its
 * size before the zoom and eases to the battle size given by the caller, while day settings are
 * looked up by day. As with the day settings, limits are applied on reading, not on loading.
 */
#include "modes/weeklyboss/WeeklyBossIntroProfile.h"

#include <algorithm>
#include <stdexcept>

#include "core/data/EnumNames.h"
#include "core/resources/ThemeAssetFields.h"
#include "engine/math/Mathf.h"
#include "engine/text/Format.h"

namespace quorbit {

namespace F = ThemeAssetFields;

WeeklyBossIntroProfile WeeklyBossIntroProfile::FromJson(const nlohmann::json& json) {
    WeeklyBossIntroProfile profile;
    profile.cameraStartZoomScale_ = F::Float(json, "_cameraStartZoomScale", profile.cameraStartZoomScale_);
    profile.cameraZoomDuration_ = F::Float(json, "_cameraZoomDuration", profile.cameraZoomDuration_);
    profile.holdDuration_ = F::Float(json, "_holdDuration", profile.holdDuration_);
    profile.days_ = F::Records<WeeklyBossIntroDaySettings>(json, "_days", &WeeklyBossIntroDaySettings::FromJson);
    return profile;
}

// At least 1, so the intro never starts closer in than the size before the zoom.
float WeeklyBossIntroProfile::CameraStartZoomScale() const {
    return engine::Mathf::Clamp(cameraStartZoomScale_, 1.0f, 2.0f);
}

float WeeklyBossIntroProfile::CameraZoomDuration() const { return std::max(0.01f, cameraZoomDuration_); }
float WeeklyBossIntroProfile::HoldDuration() const { return std::max(0.0f, holdDuration_); }

// The first entry for the day wins if there are duplicates, and a day without one throws. The
// reference points into this profile's list, so the profile must outlive it.
const WeeklyBossIntroDaySettings& WeeklyBossIntroProfile::For(WeeklyBossTowerDay day) const {
    const auto entry = std::ranges::find(days_, day, &WeeklyBossIntroDaySettings::Day);
    if (entry == days_.end())
        throw std::logic_error(engine::Format("Weekly boss intro profile is missing {0} settings.", EnumName(day)));
    return *entry;
}

float WeeklyBossIntroProfile::StartCameraSize(float cameraSizeBeforeZoom) const {
    return cameraSizeBeforeZoom * CameraStartZoomScale();
}

// With a size of 10 before the zoom, a start scale of 1.2 and a final size of 15, the camera goes
// from 12 to 15 and stands at 13.5 halfway.
float WeeklyBossIntroProfile::CameraSizeAt(float cameraSizeBeforeZoom, float finalCameraSize, float elapsed) const {
    const float start = StartCameraSize(cameraSizeBeforeZoom);
    return start + (finalCameraSize - start) * engine::Mathf::SmoothStep01(elapsed / CameraZoomDuration());
}

}  // namespace quorbit
