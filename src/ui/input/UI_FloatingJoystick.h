#pragma once
// The on-screen stick the player steers with. Invisible until a finger presses its input area; the base
// then shows centred under the finger, kept inside the area, and the knob follows the finger within the
// radius. It gives a horizontal value in -1..1 everywhere, a vertical one only in Invasion, and the screen
// drag since the press. Only one pointer is held; other fingers are ignored meanwhile. It refuses input
// while the modes switch, while the game sleeps and off a stage field unless a field allows it, and lets go
// of a pointer that is no longer pressed at all. Main thread only.

#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIBase.h"

namespace quorbit {

class UI_FloatingJoystick : public halvicorn::UIBase,
                            public engine::IPointerDownHandler,
                            public engine::IDragHandler,
                            public engine::IPointerUpHandler,
                            public engine::IEndDragHandler,
                            public engine::ICancelHandler {
public:
    static constexpr int NoPointer = std::numeric_limits<int>::min();

    // The enabled joystick (the last one enabled), or none.
    static UI_FloatingJoystick* Active() { return active_.Get(); }
    // The active joystick holds a pointer.
    static bool HasInput();
    // The active joystick's values; 0 (or (0, 0)) without one.
    static float ActiveHorizontal();
    static float ActiveScreenDeltaX();
    static float ActiveScreenDeltaY();
    static engine::Vector2 ActiveDirection();
    // A field that is not a stage field lets the joystick take input while it runs.
    static bool AllowModuleInputOverride() { return allowModuleInputOverride_; }
    static void SetAllowModuleInputOverride(bool allow) { allowModuleInputOverride_ = allow; }
    // A content controller is up, not switching, the game is awake, and the field is a stage field or
    // allows input.
    static bool CanAcceptInput();

    bool IsPressed() const { return pointerId_ != NoPointer; }
    engine::Vector2 Direction() const { return {horizontal_, vertical_}; }
    float Horizontal() const { return horizontal_; }
    engine::Vector2 ScreenDelta() const { return screenDelta_; }
    // Lets go of the pointer and hides the stick (the sleep mode calls it when the game falls asleep).
    void Cancel() { ResetJoystick(); }
    // Raised with the new horizontal value when it changes.
    engine::Event<float>& HorizontalChanged() { return horizontalChanged_; }

    void OnPointerDown(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;
    void OnCancel(engine::PointerEventData& event) override;

    // Fields: inputArea, joystickRoot, handle (paths below this object; the input area defaults to this
    // object), radius (74), deadZone (0.08).
    void SetFields(const nlohmann::json& fields);

    static void ResetStatics();

protected:
    void OnInitialize() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    void RefreshAvailability();
    void ResetJoystick();
    void UpdateInput(const engine::PointerEventData& event);
    void SetHorizontal(float value);
    // The base's centre for a press at the point, kept so the whole base lies inside the input area.
    engine::Vector2 ClampCenterToInputArea(engine::Vector2 point) const;
    engine::RectTransform* ResolveRect(const std::string& path) const;

    std::string inputAreaPath_;
    std::string joystickRootPath_;
    std::string handlePath_;
    engine::Ref<engine::RectTransform> inputArea_;
    engine::Ref<engine::RectTransform> joystickRoot_;
    engine::Ref<engine::RectTransform> handle_;
    float radius_ = 74;
    float deadZone_ = 0.08f;

    int pointerId_ = NoPointer;
    float horizontal_ = 0;
    float vertical_ = 0;
    engine::Vector2 pressScreen_;
    engine::Vector2 screenDelta_;
    engine::Ref<engine::Graphic> inputGraphic_;
    engine::Event<float> horizontalChanged_{engine::EventGuard::LogAndContinue("[UI_FloatingJoystick] ")};

    static inline engine::Ref<UI_FloatingJoystick> active_;
    static inline bool allowModuleInputOverride_ = false;
};

}  // namespace quorbit
