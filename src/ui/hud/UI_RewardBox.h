#pragma once
// The flying reward box: it enters from just beyond its parent's right edge, travels to the parent's centre
// for 12 s of unscaled time on a sine wave while cycling its sprite frames, and reports once per run either
// a tap (clicked) or the end of its travel (missed); a box disabled mid-run is missed.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UI_Button.h"

namespace quorbit {

class UI_RewardBox final : public halvicorn::UIBase {
public:
    static constexpr float TravelDuration = 12;
    // Of the parent's height, at least MinVerticalAmplitude.
    static constexpr float VerticalAmplitudeRatio = 0.14f;
    static constexpr float MinVerticalAmplitude = 40;
    static constexpr int VerticalCycles = 3;
    // The shortest time a frame is shown.
    static constexpr float MinFrameDuration = 0.05f;

    // Starts a run inside parent, replacing a running one whose callbacks are dropped unrun. Exactly one
    // of the callbacks runs per run, once; without a parent or an own rect the box is missed at once.
    void Play(engine::RectTransform* parent, std::function<void()> clicked, std::function<void()> missed);
    // A tap: reports clicked unless the run has reported.
    void Click();
    // The end of travel: reports missed unless the run has reported.
    void Miss();

    // Kills the tweens, clears the button's action, drops the callbacks and readies the next run.
    void OnRelease() override;

    // Fields: rewardImage (child path), animationFrames (sprite resource paths),
    // animationFrameDuration (seconds).
    void SetFields(const nlohmann::json& fields);

protected:
    // Takes the rect, the button and the image; logs what the template lacks.
    void OnInitialize() override;
    void OnDisable() override;

private:
    void PlayFrames();
    void KillTweens();
    // Reports the run's end once, through the callback given.
    void Resolve(std::function<void()>& callback);

    std::string rewardImagePath_;
    std::vector<engine::SpriteHandle> animationFrames_;
    float animationFrameDuration_ = 0.14f;
    engine::Ref<engine::Image> rewardImage_;
    engine::Ref<halvicorn::UI_Button> button_;
    engine::Ref<engine::RectTransform> rectTransform_;
    engine::TweenHandle travelTween_;
    engine::Sequence frameTween_;
    std::function<void()> clicked_;
    std::function<void()> missed_;
    bool resolved_ = false;
};

}  // namespace quorbit
