#pragma once
// A button that is also an image: a press animation, a global press event, and one click action set
// from code. Presses and releases are ignored while the button is not interactable (no toolkit
// button, not interactable, or its object inactive). The authored scale is taken at the first press
// and kept for the object's life, so a pooled button always springs back to it.

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "framework/ui/UI_Image.h"
#include "framework/ui/UI_Text.h"

namespace halvicorn {

class UI_Button : public UI_Image, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    // (button) for every press of any interactable button; not guarded.
    static engine::Event<UI_Button&>& OnButtonDown();

    bool UsePressEffect() const { return usePressEffect_; }
    void SetUsePressEffect(bool use) { usePressEffect_ = use; }
    // Seconds of each press animation.
    float PressEffectDuration() const { return pressEffectDuration_; }
    void SetPressEffectDuration(float seconds) { pressEffectDuration_ = seconds; }
    // Scale factor while pressed.
    float PressDownScale() const { return pressDownScale_; }
    void SetPressDownScale(float scale) { pressDownScale_ = scale; }

    // The toolkit button on the object; nullptr when missing or when this view is being destroyed.
    engine::Button* Button();
    bool IsInteractable();
    UI_Image& ButtonImage() { return *this; }
    // The caption: the first UI_Text on the object or below it, inactive ones included; nullptr when none.
    UI_Text* ContextText();
    // The caption's text; none without a caption.
    std::optional<std::string> Text();
    // Each sets the caption's text or colour when there is a caption.
    UI_Button& SetText(std::string text);
    UI_Button& SetTextColor(engine::Color color);
    // Sets interactable and tints the image (white or grey 0.4 unless given) and the caption alike.
    void SetActive(bool active, std::optional<engine::Color> activeColor = std::nullopt,
                   std::optional<engine::Color> inactiveColor = std::nullopt);
    // Makes onClick the button's only click action, removing every other listener (template ones too);
    // none leaves no listener at all.
    void SetEvent(std::function<void()> onClick);
    void ClearEvent() { SetEvent(nullptr); }
    // Press and release callbacks; none clears.
    void SetDownEvent(std::function<void()> onDown) { onDown_ = std::move(onDown); }
    void SetUpEvent(std::function<void()> onUp) { onUp_ = std::move(onUp); }

    // Kills the press animation, restores the authored scale and clears the press callbacks; the click
    // action stays.
    void OnRelease() override;
    void OnPointerDown(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;

    // Fields: usePressEffect, pressEffectDuration, pressDownScale.
    void SetFields(const nlohmann::json& fields);

    static void ResetStatics();

protected:
    // Takes the button and the caption; a button named "btnDim" or "Dim" (any case) has no press effect.
    void OnInitialize() override;

private:
    void PressTo(engine::Vector3 scale);

    bool usePressEffect_ = true;
    float pressEffectDuration_ = 0.08f;
    float pressDownScale_ = 0.94f;
    engine::Ref<engine::Button> button_;
    engine::Ref<UI_Text> contextText_;
    std::function<void()> onDown_;
    std::function<void()> onUp_;
    engine::TweenHandle pressTween_;
    engine::Vector3 origScale_ = engine::Vector3::One();
    bool origScaleCaptured_ = false;
};

}  // namespace halvicorn
