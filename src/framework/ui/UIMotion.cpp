/*
 * Builds the tween sequences that bring one interface part in and out. PlayOpen and PlayClose
 * record the authored pose on first use; Build then restores that pose, writes the start pose and
 * joins the tweens the type calls for. The start pose is written while building, so the part
 * already shows it during the delay. Targets are computed from the recorded pose, not the current
 * one, so interrupted or repeated animations do not drift.
 */
#include "framework/ui/UIMotion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/Statics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/JsonFields.h"
#include "framework/ui/detail/EaseName.h"
#include "framework/ui/detail/ViewTweens.h"

namespace halvicorn {

namespace {

constexpr float kMinimumDuration = 0.0001f;
// The default slideOffset is (0, 80), so without this a slide from the left or right would not
// move.
constexpr float kHorizontalSlideFallback = 80;

// A name's position is the value of its enumerator, so the order must match UIMotionType:
// "FadeScale" sits at index 7.
constexpr std::array<std::string_view, 8> kTypeNames = {
    "None", "Fade", "Scale", "SlideFromBottom", "SlideFromTop", "SlideFromLeft", "SlideFromRight", "FadeScale"};
constexpr std::array<std::string_view, 3> kUpdateModeNames = {"Inherit", "Scaled", "Unscaled"};

template <typename E, std::size_t N>
void ReadMember(const nlohmann::json& fields, const char* name, const std::array<std::string_view, N>& names,
                E& value) {
    // A text that matches no name leaves the value as it was. "SlideFromTop" is found at index 4
    // and becomes the enumerator with value 4.
    std::string text;
    engine::ui_fields::Read(fields, name, text);
    const auto found = std::find(names.begin(), names.end(), text);
    if (found != names.end()) value = static_cast<E>(found - names.begin());
}

}  // namespace

// Runs on demand from the play and reset calls instead of from OnEnable, so a motion on an
// inactive object also has its pose recorded before anything moves it.
void UIMotion::EnsureInitialized() {
    if (initialized_) return;
    initialized_ = true;
    engine::GameObject& object = GetGameObject();
    rect_ = &engine::RectTransform::Of(object);
    canvasGroup_ = object.GetComponent<engine::CanvasGroup>();
    if (!canvasGroup_) canvasGroup_ = &object.AddComponent<engine::CanvasGroup>();
    originScale_ = GetTransform().LocalScale();
    originAnchoredPosition_ = rect_->AnchoredPosition();
    duration = std::max(duration, kMinimumDuration);
}

bool UIMotion::UsesUnscaledTime() const {
    switch (updateMode) {
        case UIMotionUpdateMode::Scaled:
            return false;
        case UIMotionUpdateMode::Unscaled:
            return true;
        case UIMotionUpdateMode::Inherit:
            break;
    }
    // The shared default is read at each build, so changing it affects later sequences and not
    // those already built.
    return defaultUseUnscaledTime_;
}

engine::Sequence UIMotion::PlayOpen() {
    EnsureInitialized();
    // None gives an empty handle without touching the pose; UISystem::Gather skips such handles
    // through IsActive.
    return openType == UIMotionType::None ? engine::Sequence() : Build(openType, true);
}

engine::Sequence UIMotion::PlayClose() {
    EnsureInitialized();
    return closeType == UIMotionType::None ? engine::Sequence() : Build(closeType, false);
}

void UIMotion::ResetTransform() {
    EnsureInitialized();
    GetTransform().SetLocalScale(originScale_);
    if (rect_) rect_->SetAnchoredPosition(originAnchoredPosition_);
    if (canvasGroup_) canvasGroup_->SetAlpha(1);
}

engine::Sequence UIMotion::Build(UIMotionType type, bool opening) {
    engine::Sequence sequence = engine::Sequence::Create();
    if (UsesUnscaledTime()) sequence.SetUpdate(true);
    // An earlier animation may have left other properties changed. After a closing fade the alpha
    // is 0, and an opening of type Scale alone would stay invisible without this reset.
    ResetTransform();
    // The direction comes from the type and the sign of slideOffset is dropped: y = -80 with
    // SlideFromBottom still gives the offset (0, -80), the same as y = 80.
    const float vertical = std::abs(slideOffset.y);
    const float horizontal = slideOffset.x == 0 ? kHorizontalSlideFallback : std::abs(slideOffset.x);
    switch (type) {
        case UIMotionType::None:
            break;
        case UIMotionType::Fade:
            AddFade(sequence, opening);
            break;
        case UIMotionType::Scale:
            AddScale(sequence, opening);
            break;
        case UIMotionType::FadeScale:
            AddFade(sequence, opening);
            AddScale(sequence, opening);
            break;
        case UIMotionType::SlideFromBottom:
            AddSlide(sequence, opening, {0, -vertical});
            break;
        case UIMotionType::SlideFromTop:
            AddSlide(sequence, opening, {0, vertical});
            break;
        case UIMotionType::SlideFromLeft:
            AddSlide(sequence, opening, {-horizontal, 0});
            break;
        case UIMotionType::SlideFromRight:
            AddSlide(sequence, opening, {horizontal, 0});
            break;
    }
    // Comes after the tweens are joined so that it shifts them all: a delay of 0.1 and a duration
    // of 0.25 make a sequence of 0.35 seconds.
    if (delay > 0) sequence.PrependInterval(delay);
    // A closing gets no such callback, because the reset would bring a faded part back to alpha 1
    // at the end.
    if (opening) {
        // Eases that overshoot must not leave the part off its authored pose.
        sequence.OnComplete([motion = engine::Ref<UIMotion>(this)] {
            // The motion may be destroyed before the sequence completes, so the callback goes
            // through a reference it can test.
            if (motion) motion->ResetTransform();
        });
    }
    return sequence;
}

void UIMotion::AddFade(engine::Sequence& sequence, bool opening) {
    if (!canvasGroup_) return;
    canvasGroup_->SetAlpha(opening ? 0.0f : 1.0f);
    sequence.Join(detail::TweenAlpha(*canvasGroup_, opening ? 1.0f : 0.0f, duration).SetEase(ease));
}

void UIMotion::AddScale(engine::Sequence& sequence, bool opening) {
    // Both factors multiply the authored scale. For an authored scale of 2 and the default
    // factors, an opening runs from 1.7 to 2 and a closing from 2 to 1.8.
    GetTransform().SetLocalScale(originScale_ * (opening ? startScale : 1.0f));
    sequence.Join(detail::TweenLocalScale(*this, originScale_ * (opening ? 1.0f : closeScale), duration).SetEase(ease));
}

void UIMotion::AddSlide(engine::Sequence& sequence, bool opening, engine::Vector2 offset) {
    if (!rect_) return;
    // The same point starts an opening and ends a closing. With an authored y of 100 and an offset
    // of -80, the part opens from 20 to 100 and closes from 100 to 20.
    const engine::Vector2 away = originAnchoredPosition_ + offset;
    rect_->SetAnchoredPosition(opening ? away : originAnchoredPosition_);
    sequence.Join(
        detail::TweenAnchoredPosition(*rect_, opening ? originAnchoredPosition_ : away, duration).SetEase(ease));
}

void UIMotion::SetFields(const nlohmann::json& fields) {
    ReadMember(fields, "openType", kTypeNames, openType);
    ReadMember(fields, "closeType", kTypeNames, closeType);
    ReadMember(fields, "updateMode", kUpdateModeNames, updateMode);
    engine::ui_fields::Read(fields, "duration", duration);
    engine::ui_fields::Read(fields, "delay", delay);
    std::string easeName;
    engine::ui_fields::Read(fields, "ease", easeName);
    // An unknown curve name keeps the current ease.
    if (const auto curve = detail::EaseFromName(easeName)) ease = *curve;
    engine::ui_fields::Read(fields, "startScale", startScale);
    engine::ui_fields::Read(fields, "closeScale", closeScale);
    engine::ui_fields::Read(fields, "slideOffset", slideOffset);
}

ENGINE_REGISTER_COMPONENT(UIMotion, "UIMotion");
ENGINE_REGISTER_STATICS(Framework, &UIMotion::ResetStatics);

}  // namespace halvicorn
