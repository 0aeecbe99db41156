#pragma once
// The weekly boss intro's tuning, an authored configuration asset: how far the camera starts zoomed in,
// how long it takes to zoom out, how long the boss holds still before the battle, and one entry per day.

#include <vector>

#include <nlohmann/json.hpp>

#include "modes/weeklyboss/WeeklyBossIntroDaySettings.h"
#include "modes/weeklyboss/WeeklyBossTowerDay.h"

namespace quorbit {

class WeeklyBossIntroProfile {
public:
    // Fields under their stored names ("_cameraStartZoomScale", "_cameraZoomDuration", "_holdDuration",
    // "_days"); missing ones keep the defaults, and no days by default.
    static WeeklyBossIntroProfile FromJson(const nlohmann::json& json);

    // Clamped to [1, 2].
    float CameraStartZoomScale() const;
    // Seconds, at least 0.01.
    float CameraZoomDuration() const;
    // Seconds, at least 0.
    float HoldDuration() const;

    // The first entry for the day. Throws std::logic_error "Weekly boss intro profile is missing {0}
    // settings." with the day's name when there is none.
    const WeeklyBossIntroDaySettings& For(WeeklyBossTowerDay day) const;

    // The camera's size when the intro starts: the size before the arena's zoom-out times the start zoom
    // scale, the size the arena's build leaves, so the first intro frame does not jump.
    float StartCameraSize(float cameraSizeBeforeZoom) const;
    // The camera's size after `elapsed` seconds of the zoom from StartCameraSize to finalCameraSize.
    float CameraSizeAt(float cameraSizeBeforeZoom, float finalCameraSize, float elapsed) const;

private:
    float cameraStartZoomScale_ = 1.6f;
    float cameraZoomDuration_ = 0.45f;
    float holdDuration_ = 0.2f;
    std::vector<WeeklyBossIntroDaySettings> days_;
};

}  // namespace quorbit
