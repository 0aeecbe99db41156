/*
 * Turns one pointer's press, drag and release into stick values that other code polls through the
 * static accessors or hears through the change event. pointerId_ decides the state: an accepted
 * press sets it, later events must match it, and ResetJoystick is the one way back to NoPointer.
 * The statics read whichever instance was enabled last. Availability is tested at the press and
 * again on each Update, so falling asleep or a mode switch in the middle of a drag ends the hold.
 */
#include "ui/input/UI_FloatingJoystick.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Statics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/JsonFields.h"
#include "engine/ui/RectTransformUtility.h"
#include "stage/PrimaryPointer.h"
#include "stage/input/JoystickInput.h"
#include "ui/input/HudSleepModeController.h"

namespace quorbit {

namespace {

// The tolerance grows with the larger value, about 5e-7 at 0.5. The tiny floor is needed because
// the comparison is strict: without it 0 and 0 would count as different.
bool Approximately(float a, float b) {
    return std::abs(b - a) <
           std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8);
}

}  // namespace

bool UI_FloatingJoystick::HasInput() {
    const UI_FloatingJoystick* joystick = Active();
    return joystick && joystick->IsPressed();
}

float UI_FloatingJoystick::ActiveHorizontal() { return Active() ? Active()->horizontal_ : 0; }

float UI_FloatingJoystick::ActiveScreenDeltaX() { return Active() ? Active()->screenDelta_.x : 0; }

float UI_FloatingJoystick::ActiveScreenDeltaY() { return Active() ? Active()->screenDelta_.y : 0; }

engine::Vector2 UI_FloatingJoystick::ActiveDirection() { return Active() ? Active()->Direction() : engine::Vector2{}; }

bool UI_FloatingJoystick::CanAcceptInput() {
    const IJoystickContext* context = JoystickContext::Current();
    if (!context || !context->HasContentController() || context->IsSwitching()) return false;
    if (HudSleepModeController::IsSleeping()) return false;
    return context->OnStageField() || allowModuleInputOverride_;
}

void UI_FloatingJoystick::OnInitialize() {
    inputArea_ = inputAreaPath_.empty() ? &engine::RectTransform::Of(GetGameObject()) : ResolveRect(inputAreaPath_);
    joystickRoot_ = ResolveRect(joystickRootPath_);
    handle_ = ResolveRect(handlePath_);
    if (inputArea_) inputGraphic_ = inputArea_->GetGameObject().GetComponent<engine::Graphic>();
    ResetJoystick();
    RefreshAvailability();
}

void UI_FloatingJoystick::OnEnable() {
    UIBase::OnEnable();
    active_ = this;
}

void UI_FloatingJoystick::OnDisable() {
    ResetJoystick();
    // Another joystick may have been enabled since and taken the place; disabling this one must
    // not clear it.
    if (active_.Get() == this) active_ = nullptr;
}

void UI_FloatingJoystick::Update() {
    RefreshAvailability();
    // A release the window never delivered (the finger lifted outside it).
    if (IsPressed() && !PrimaryPointer::Held()) ResetJoystick();
}

void UI_FloatingJoystick::OnApplicationFocus(bool focused) {
    if (!focused) ResetJoystick();
}

void UI_FloatingJoystick::OnApplicationPause(bool paused) {
    if (paused) ResetJoystick();
}

void UI_FloatingJoystick::RefreshAvailability() {
    const bool accept = CanAcceptInput();
    if (engine::Graphic* graphic = inputGraphic_.Get()) graphic->SetRaycastTarget(accept);
    if (!accept && IsPressed()) ResetJoystick();
}

void UI_FloatingJoystick::OnPointerDown(engine::PointerEventData& event) {
    if (!CanAcceptInput() || IsPressed() || !inputArea_ || !joystickRoot_) return;
    pointerId_ = event.pointerId;
    pressScreen_ = event.position;
    screenDelta_ = {};
    const std::optional<engine::Vector2> local =
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*inputArea_, event.position);
    // The pointer is already taken at this point, so a press that cannot be mapped into the area
    // has to give it back, or the stick would count as held while hidden.
    if (!local) {
        ResetJoystick();
        return;
    }
    // The local point serves directly as an anchored position, and UpdateInput subtracts one from
    // the other, so the base has to be laid out with its anchors at the input area's pivot.
    joystickRoot_->SetAnchoredPosition(ClampCenterToInputArea(*local));
    joystickRoot_->GetGameObject().SetActive(true);
    if (handle_) handle_->SetAnchoredPosition({});
    SetHorizontal(0);
}

void UI_FloatingJoystick::OnDrag(engine::PointerEventData& event) {
    if (IsPressed() && event.pointerId == pointerId_) UpdateInput(event);
}

void UI_FloatingJoystick::OnPointerUp(engine::PointerEventData& event) {
    if (IsPressed() && event.pointerId == pointerId_) ResetJoystick();
}

// A release may arrive both here and as a pointer up; the second finds no held pointer and does
// nothing.
void UI_FloatingJoystick::OnEndDrag(engine::PointerEventData& event) { OnPointerUp(event); }

// Only the held pointer's loss counts: a second finger lost by the device leaves the stick held.
void UI_FloatingJoystick::OnCancel(engine::PointerEventData& event) { OnPointerUp(event); }

void UI_FloatingJoystick::UpdateInput(const engine::PointerEventData& event) {
    if (!inputArea_ || !joystickRoot_) return;
    const std::optional<engine::Vector2> local =
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*inputArea_, event.position);
    if (!local) return;
    // In screen units and not limited by the radius, unlike the stick values below.
    screenDelta_ = event.position - pressScreen_;
    const float r = std::max(radius_, 1.0f);
    const engine::Vector2 center = joystickRoot_->AnchoredPosition();
    float dx = (local->x - center.x) / r;
    const float dy = (local->y - center.y) / r;
    const float d = dx * dx + dy * dy;
    // d is the squared length, so only a finger beyond the radius is pulled back to the circle.
    // With radius 74 and an offset of (111, 148), dx is 1.5, dy 2 and d 6.25; dividing by 2.5
    // gives 0.6 and, in Invasion, 0.8, with the knob at (44.4, 59.2). Elsewhere the vertical
    // offset still shortens dx to 0.6, but v stays 0.
    if (d > 1) dx /= std::sqrt(d);
    float v = 0;
    const IJoystickContext* context = JoystickContext::Current();
    if (context && context->CurrentContent() == ContentType::Invasion) v = d > 1 ? dy / std::sqrt(d) : dy;
    // Set before the horizontal value, so a listener that reads Direction during the event gets
    // both new values. The dead zone works per axis and does not rescale: 0.07 becomes 0, while
    // 0.09 stays 0.09. A change of the vertical value alone raises no event.
    vertical_ = std::abs(v) < deadZone_ ? 0 : v;
    SetHorizontal(std::abs(dx) < deadZone_ ? 0 : dx);
    // The knob shows the values before the dead zone; outside Invasion it moves only sideways.
    if (handle_) handle_->SetAnchoredPosition({dx * radius_, v * radius_});
}

void UI_FloatingJoystick::SetHorizontal(float value) {
    value = std::clamp(value, -1.0f, 1.0f);
    // Compares with the last stored value, which a skipped change leaves as it was, so slow drift
    // adds up until it is large enough to be raised.
    if (Approximately(value, horizontal_)) return;
    horizontal_ = value;
    horizontalChanged_.Raise(value);
}

void UI_FloatingJoystick::ResetJoystick() {
    vertical_ = 0;
    pressScreen_ = {};
    screenDelta_ = {};
    pointerId_ = NoPointer;
    if (handle_) handle_->SetAnchoredPosition({});
    if (joystickRoot_) joystickRoot_->GetGameObject().SetActive(false);
    // Comes last, so that listeners to the change find the pointer already released and the drag
    // cleared.
    SetHorizontal(0);
}

// Assumes the base's pivot is at its centre. For an area from -200 to 200 and a base 148 wide, x
// is kept within -126 to 126, so a press at -190 puts the centre at -126.
engine::Vector2 UI_FloatingJoystick::ClampCenterToInputArea(engine::Vector2 point) const {
    const engine::Rect area = inputArea_->GetRect();
    const engine::Rect base = joystickRoot_->GetRect();
    // The lower bound first: a base wider than the area sits at its lower edge.
    const auto clamp = [](float value, float low, float high) {
        return value < low ? low : value > high ? high : value;
    };
    return {clamp(point.x, area.x + base.width / 2, area.XMax() - base.width / 2),
            clamp(point.y, area.y + base.height / 2, area.YMax() - base.height / 2)};
}

// Null for an empty path, an absent child or a child without a rect. A missing handle only leaves
// the knob undrawn, whereas a missing area or base makes OnPointerDown refuse each press.
engine::RectTransform* UI_FloatingJoystick::ResolveRect(const std::string& path) const {
    if (path.empty()) return nullptr;
    engine::GameObject* object = GetGameObject().FindChild(path);
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

// The paths are resolved once, in OnInitialize, so they have to be read before it; the radius and
// dead zone are used afresh on each drag.
void UI_FloatingJoystick::SetFields(const nlohmann::json& fields) {
    engine::ui_fields::Read(fields, "inputArea", inputAreaPath_);
    engine::ui_fields::Read(fields, "joystickRoot", joystickRootPath_);
    engine::ui_fields::Read(fields, "handle", handlePath_);
    engine::ui_fields::Read(fields, "radius", radius_);
    engine::ui_fields::Read(fields, "deadZone", deadZone_);
}

void UI_FloatingJoystick::ResetStatics() {
    active_ = nullptr;
    allowModuleInputOverride_ = false;
}

ENGINE_REGISTER_COMPONENT(UI_FloatingJoystick, "UI_FloatingJoystick");
ENGINE_REGISTER_STATICS(Game, &UI_FloatingJoystick::ResetStatics);

}  // namespace quorbit
