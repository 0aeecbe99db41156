/*
 * Turns pointer events into a global press event, per-button callbacks and a scale tween, and
 * passes click, text and tint calls on to the toolkit button, the image and the caption. An
 * accepted press raises the shared event, calls onDown_ and then shrinks the object; an accepted
 * release calls onUp_ and scales it back. Both directions work from origScale_, captured once,
 * which OnRelease also restores.
 */
#include "framework/ui/UI_Button.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/Statics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/JsonFields.h"
#include "framework/ui/detail/ViewTweens.h"

namespace halvicorn {

namespace {

// The event is built on first use, so code that subscribes during static initialisation doesn't
// depend on the order of source files.
engine::Event<UI_Button&>& ButtonDownEvent() {
    static engine::Event<UI_Button&> event;
    return event;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        // The casts matter: std::tolower is undefined for a negative char other than EOF. Ranges
        // of unequal length compare as different.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

constexpr engine::Color kInactiveGrey{0.4f, 0.4f, 0.4f, 1};

}  // namespace

engine::Event<UI_Button&>& UI_Button::OnButtonDown() { return ButtonDownEvent(); }

void UI_Button::ResetStatics() { ButtonDownEvent().Clear(); }

void UI_Button::OnInitialize() {
    engine::GameObject& object = GetGameObject();
    button_ = object.GetComponent<engine::Button>();
    contextText_ = object.GetComponentInChildren<UI_Text>();
    if (EqualsIgnoringCase(object.Name(), "btnDim") || EqualsIgnoringCase(object.Name(), "Dim"))
        usePressEffect_ = false;
}

engine::Button* UI_Button::Button() {
    if (IsBeingDestroyed()) return nullptr;
    if (!button_) button_ = GetGameObject().GetComponent<engine::Button>();
    return button_.Get();
}

bool UI_Button::IsInteractable() {
    const engine::Button* button = Button();
    return button && button->IsInteractable() && GetGameObject().ActiveInHierarchy();
}

UI_Text* UI_Button::ContextText() {
    // The caption is looked up only in OnInitialize, hence this call first. Unlike the toolkit
    // button, a missing caption isn't searched for again here.
    Initialize();
    return contextText_.Get();
}

std::optional<std::string> UI_Button::Text() {
    UI_Text* caption = ContextText();
    return caption ? caption->Text() : std::nullopt;
}

UI_Button& UI_Button::SetText(std::string text) {
    if (UI_Text* caption = ContextText()) caption->SetText(std::move(text));
    return *this;
}

UI_Button& UI_Button::SetTextColor(engine::Color color) {
    if (UI_Text* caption = ContextText()) caption->SetColor(color);
    return *this;
}

void UI_Button::SetActive(bool active, std::optional<engine::Color> activeColor,
                          std::optional<engine::Color> inactiveColor) {
    if (engine::Button* button = Button()) button->SetInteractable(active);
    SetColor(active ? activeColor.value_or(engine::Color::White()) : inactiveColor.value_or(kInactiveGrey));
    // The tint is read back from the image, so without an image the caption turns white whichever
    // colour was given.
    if (UI_Text* caption = ContextText()) caption->SetColor(Color());
}

void UI_Button::SetEvent(std::function<void()> onClick) {
    engine::Button* button = Button();
    if (!button) return;
    button->OnClick().RemoveAllListeners();
    if (onClick) button->OnClick().AddListener(std::move(onClick));
}

void UI_Button::PressTo(engine::Vector3 scale) {
    // Only one press tween may drive the scale. The new one starts from wherever the old one
    // stopped, so a quick release grows back from a half-pressed size.
    pressTween_.Kill();
    pressTween_ = detail::TweenLocalScale(*this, scale, pressEffectDuration_);
    pressTween_.SetUpdate(true);
}

void UI_Button::OnPointerDown(engine::PointerEventData& event) {
    (void)event;
    if (!IsInteractable()) return;
    OnButtonDown().Raise(*this);
    if (onDown_) onDown_();
    if (!usePressEffect_) return;
    // Captured once, because a later press may land while the scale is still springing back. With
    // an authored scale of 1, a press at 0.97 would otherwise take 0.97 as the original, shrink to
    // about 0.91 and return to 0.97 for good.
    if (!origScaleCaptured_) {
        origScale_ = GetTransform().LocalScale();
        origScaleCaptured_ = true;
    }
    PressTo(origScale_ * pressDownScale_);
}

void UI_Button::OnPointerUp(engine::PointerEventData& event) {
    (void)event;
    if (!IsInteractable()) return;
    if (onUp_) onUp_();
    // Without a captured press there is no authored scale to return to, for example when the
    // effect was switched on while the pointer was down.
    if (usePressEffect_ && origScaleCaptured_) PressTo(origScale_);
}

void UI_Button::OnRelease() {
    // Killed before the scale is restored, so that the tween can't write over it afterwards.
    pressTween_.Kill();
    pressTween_ = engine::TweenHandle();
    if (origScaleCaptured_) GetTransform().SetLocalScale(origScale_);
    onDown_ = nullptr;
    onUp_ = nullptr;
}

void UI_Button::SetFields(const nlohmann::json& fields) {
    engine::ui_fields::Read(fields, "usePressEffect", usePressEffect_);
    engine::ui_fields::Read(fields, "pressEffectDuration", pressEffectDuration_);
    engine::ui_fields::Read(fields, "pressDownScale", pressDownScale_);
}

ENGINE_REGISTER_COMPONENT(UI_Button, "UI_Button");
ENGINE_REGISTER_STATICS(Framework, &UI_Button::ResetStatics);

}  // namespace halvicorn
