#include "ui/hud/HudProgressController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ui/HudUiObjects.h"
#include "engine/core/Time.h"
#include "ui/hud/HudContent.h"

namespace quorbit {
namespace {

constexpr float ValueTolerance = 0.0001f;

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

}  // namespace

int HudProgressController::ProgressPercent(float progress) {
    // nearbyint rounds ties to even.
    return static_cast<int>(std::nearbyint(Clamp01(progress) * 100.0));
}

void HudProgressController::Initialize(HudUiObjects& hud) {
    progressTrack_ = BuildTrack(hud, "UI_ProgressTrack");
    remainTimeTrack_ = BuildTrack(hud, "UI_RemainTimeTrack");
    progressText_ = hud.TryText("txtProgress");
    lastProgressPercent_ = -1;
    lastModule_ = {};
    nextContinuousRefreshAt_ = 0;
    SetValue(progressTrack_, 0, false);
    SetValue(remainTimeTrack_, 1, false);
    SetProgressText(0);
}

void HudProgressController::Dispose() {
    for (Track* track : {&progressTrack_, &remainTimeTrack_})
        if (track->fill) track->fill->KillTween();
}

void HudProgressController::Tick() {
    MapModule* field = HudContent::CurrentField();
    const double now = engine::Time::UnscaledTime();
    if (field == lastModule_.Get() && now < nextContinuousRefreshAt_) return;
    lastModule_ = field;
    nextContinuousRefreshAt_ = now + ContinuousRefreshInterval;

    const float progress = field ? Clamp01(field->Progress()) : 0.0f;
    SetValue(progressTrack_, progress, true);
    SetProgressText(progress);

    if (!field || !field->IsTimed()) {
        SetShown(remainTimeTrack_, false);
        SetValue(remainTimeTrack_, 1, true);
        return;
    }
    const float limit = field->TimeLimit();
    SetShown(remainTimeTrack_, limit > 0);
    SetValue(remainTimeTrack_, limit > 0 ? Clamp01(field->RemainingTime() / limit) : 1.0f, true);
}

HudProgressController::Track HudProgressController::BuildTrack(const HudUiObjects& hud, std::string_view name) {
    return {hud.TryObject(name), UIMaskedFill::Create(hud.TryImageIn(name, "imgProgressFill"), FillAxis::Horizontal)};
}

void HudProgressController::SetValue(Track& track, float value, bool smooth) {
    if (!track.fill) return;
    value = Clamp01(value);
    if (std::abs(value - track.target) <= ValueTolerance) return;
    track.target = value;
    if (smooth)
        track.fill->SetSmooth(value, FillTweenDuration, engine::Ease::OutSine, true);
    else
        track.fill->Set(value);
}

void HudProgressController::SetShown(const Track& track, bool shown) {
    if (track.root && track.root->ActiveSelf() != shown) track.root->SetActive(shown);
}

void HudProgressController::SetProgressText(float progress) {
    if (!progressText_) return;
    const int percent = ProgressPercent(progress);
    if (percent == lastProgressPercent_) return;
    lastProgressPercent_ = percent;
    progressText_->SetText(std::to_string(percent) + "%");
}

}  // namespace quorbit
