/*
 * Sends a clickable box in from beyond the right edge of its parent on a wavy path and reports at
 * most one outcome per run. Play starts the travel and the looping frames; a click, the end of the
 * travel or a disable then leads to Resolve, where the first one wins and stops both tweens.
 * Releasing clears the callbacks, so nothing is reported afterwards.
 */
#include "ui/hud/UI_RewardBox.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/resources/ThemeAssetFields.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/JsonFields.h"

namespace quorbit {

void UI_RewardBox::OnInitialize() {
    engine::GameObject& object = GetGameObject();
    rectTransform_ = object.GetComponent<engine::RectTransform>();
    button_ = object.GetComponent<halvicorn::UI_Button>();
    if (!rewardImagePath_.empty())
        if (const engine::GameObject* child = object.FindChild(rewardImagePath_))
            rewardImage_ = child->GetComponent<engine::Image>();
    // Logs and carries on: the other methods check the parts they use, so an incomplete template
    // runs as far as it can.
    if (!rectTransform_ || !button_ || !rewardImage_ || animationFrames_.empty())
        engine::Log::Error(
            "[UI_RewardBox] The template needs its RectTransform, its UI_Button, the reward image and "
            "animation frames.");
}

void UI_RewardBox::Play(engine::RectTransform* parent, std::function<void()> clicked, std::function<void()> missed) {
    Initialize();
    KillTweens();
    clicked_ = std::move(clicked);
    missed_ = std::move(missed);
    // Reopens the box for a new outcome. This must come before the early Miss below, which would
    // otherwise be ignored after an earlier run.
    resolved_ = false;
    if (button_) button_->SetEvent([this] { Click(); });
    PlayFrames();

    engine::RectTransform* rect = rectTransform_.Get();
    if (!rect || !parent) {
        // With nothing to travel in, missed runs before Play returns, so the caller must be ready
        // for it by then.
        Miss();
        return;
    }
    // Centred anchors and pivot make (0, 0) the middle of the parent, which the path below counts
    // on.
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    const engine::Rect area = parent->GetRect();
    // Just outside the right edge: a parent 1080 wide and a box 200 wide give 540 + 100 = 640. A
    // box without width counts as 1 wide.
    const float startX = area.width / 2 + std::max(rect->GetRect().width, 1.0f) / 2;
    const float amplitude = std::max(area.height * VerticalAmplitudeRatio, MinVerticalAmplitude);
    rect->SetAnchoredPosition({startX, 0});

    // Shared by both lambdas, which outlive this call. The setter also holds rect as a bare
    // pointer, so the tween must not outlive the box.
    auto progress = std::make_shared<float>(0.0f);
    travelTween_ = engine::Tween::To([progress] { return *progress; },
                                     [progress, rect, startX, amplitude](float p) {
                                         *progress = p;
                                         const float x = startX + std::clamp(p, 0.0f, 1.0f) * (0 - startX);
                                         const float y =
                                             std::sin(p * 2 * engine::Mathf::kPi * VerticalCycles) * amplitude;
                                         rect->SetAnchoredPosition({x, y});
                                     },
                                     1.0f, TravelDuration)
                       .SetEase(engine::Ease::InOutSine)
                       .SetUpdate(true)
                       .SetLink(*this)
                       .OnComplete([this] { Miss(); });
}

void UI_RewardBox::Click() { Resolve(clicked_); }

void UI_RewardBox::Miss() { Resolve(missed_); }

void UI_RewardBox::Resolve(std::function<void()>& callback) {
    if (resolved_) return;
    // Set before the callback runs, so a disable caused by it reaches Miss and finds the run
    // already settled.
    resolved_ = true;
    KillTweens();
    // Taken out first: the callback usually hands the box back to its pool, which drops the callbacks.
    if (const std::function<void()> report = std::move(callback)) report();
}

void UI_RewardBox::PlayFrames() {
    if (!rewardImage_ || animationFrames_.empty()) return;
    rewardImage_->SetSprite(animationFrames_.front());
    const float frameDuration = std::max(animationFrameDuration_, MinFrameDuration);
    frameTween_ = engine::Sequence::Create();
    for (const engine::SpriteHandle& frame : animationFrames_)
        frameTween_
            .AppendCallback([image = rewardImage_, frame] {
                if (image) image->SetSprite(frame);
            })
            .AppendInterval(frameDuration);
    // Loops without end, so it runs until KillTweens or the link to this box stops it.
    frameTween_.SetLoops(-1).SetUpdate(true).SetLink(*this);
}

void UI_RewardBox::KillTweens() {
    travelTween_.Kill();
    frameTween_.Kill();
    travelTween_ = {};
    frameTween_ = {};
}

void UI_RewardBox::OnDisable() {
    KillTweens();
    if (button_) button_->ClearEvent();
    // A run cut short (its HUD hidden or gone) could never report otherwise.
    Miss();
}

// Drops the callbacks uncalled, so a disable after this reports nothing, while one before it still
// counts an open run as missed.
void UI_RewardBox::OnRelease() {
    KillTweens();
    if (button_) button_->ClearEvent();
    clicked_ = nullptr;
    missed_ = nullptr;
    resolved_ = false;
}

void UI_RewardBox::SetFields(const nlohmann::json& fields) {
    engine::ui_fields::Read(fields, "rewardImage", rewardImagePath_);
    // A missing key keeps the frames read earlier instead of emptying the list.
    if (fields.contains("animationFrames")) animationFrames_ = ThemeAssetFields::Sprites(fields, "animationFrames");
    engine::ui_fields::Read(fields, "animationFrameDuration", animationFrameDuration_);
}

ENGINE_REGISTER_COMPONENT(UI_RewardBox, "UI_RewardBox");

}  // namespace quorbit
