/*
 * Polls the current field and passes its progress and remaining time to two fill tracks and a
 * percentage text. Initialize sets the starting values without a tween, and Tick sends later ones
 * as tweens. The tracks and the text each remember the last value sent, so an unchanged reading
 * costs no view update.
 */
#include "ui/hud/HudProgressController.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/ui/HudUiObjects.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace quorbit {
namespace {

constexpr float ValueTolerance = 0.0001f;

}  // namespace

HudProgressController::HudProgressController(FieldSource currentField) : currentField_(std::move(currentField)) {}

int HudProgressController::ProgressPercent(float progress) {
    // nearbyint rounds ties to even.
    return static_cast<int>(std::nearbyint(engine::Mathf::Clamp01(progress) * 100.0));
}

void HudProgressController::Initialize(HudUiObjects& hud) {
    progressTrack_ = BuildTrack(hud, "UI_ProgressTrack");
    remainTimeTrack_ = BuildTrack(hud, "UI_RemainTimeTrack");
    progressText_ = hud.TryText("txtProgress");
    // No real percentage is -1, so the SetProgressText(0) below is certain to write "0%".
    lastProgressPercent_ = -1;
    // With the field and the deadline forgotten, the next tick refreshes without waiting for the
    // interval.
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
    MapModule* field = currentField_();
    const double now = engine::Time::UnscaledTime();
    if (field == lastModule_.Get() && now < nextContinuousRefreshAt_) return;
    lastModule_ = field;
    nextContinuousRefreshAt_ = now + ContinuousRefreshInterval;

    const float progress = field ? engine::Mathf::Clamp01(field->Progress()) : 0.0f;
    SetValue(progressTrack_, progress, true);
    SetProgressText(progress);

    if (!field || !field->IsTimed()) {
        SetShown(remainTimeTrack_, false);
        // The hidden track goes back to full, so the next timed field does not start from the
        // previous one's remainder.
        SetValue(remainTimeTrack_, 1, true);
        return;
    }
    const float limit = field->TimeLimit();
    SetShown(remainTimeTrack_, limit > 0);
    // The check keeps a zero limit out of the division. With a limit of 60 and 15 remaining the
    // fill is 0.25.
    SetValue(remainTimeTrack_, limit > 0 ? engine::Mathf::Clamp01(field->RemainingTime() / limit) : 1.0f, true);
}

HudProgressController::Track HudProgressController::BuildTrack(const HudUiObjects& hud, std::string_view name) {
    return {hud.TryObject(name), UIMaskedFill::Create(hud.TryImageIn(name, "imgProgressFill"), FillAxis::Horizontal)};
}

void HudProgressController::SetValue(Track& track, float value, bool smooth) {
    if (!track.fill) return;
    value = engine::Mathf::Clamp01(value);
    // Compares with the last value sent, so small steps add up: after 0.5, a value of 0.50006 is
    // skipped but 0.50012 is sent. The initial target of -1 lies outside the clamped range, so the
    // first value always passes.
    if (std::abs(value - track.target) <= ValueTolerance) return;
    track.target = value;
    if (smooth)
        track.fill->SetSmooth(value, FillTweenDuration, engine::Ease::OutSine, true);
    else
        track.fill->Set(value);
}

void HudProgressController::SetShown(const Track& track, bool shown) {
    if (engine::GameObject* root = track.root.Get(); root && root->ActiveSelf() != shown) root->SetActive(shown);
}

void HudProgressController::SetProgressText(float progress) {
    halvicorn::UI_Text* text = progressText_.Get();
    if (!text) return;
    const int percent = ProgressPercent(progress);
    if (percent == lastProgressPercent_) return;
    lastProgressPercent_ = percent;
    text->SetText(std::to_string(percent) + "%");
}

}  // namespace quorbit
