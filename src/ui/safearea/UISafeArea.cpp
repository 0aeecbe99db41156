/*
 * Turns the screen's safe area into anchor fractions on a target rect. Enabling starts the poll,
 * which runs ApplySafeArea at once and again after a change; each successful run stores the
 * snapshot that the poll compares with. The target is settled at initialization, and Target can
 * bring that forward when it is asked earlier.
 */
#include "ui/safearea/UISafeArea.h"

#include "engine/core/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/JsonFields.h"

namespace quorbit {

engine::RectTransform* UISafeArea::Target() {
    if (target_) return target_.Get();
    // Asked before initialization, this runs it now so that the authored path is honoured before
    // falling back to the object's own rect.
    Initialize();
    if (target_) return target_.Get();
    return GetGameObject().GetComponent<engine::RectTransform>();
}

void UISafeArea::OnInitialize() {
    if (engine::GameObject* object = targetPath_.empty() ? nullptr : GetGameObject().FindChild(targetPath_))
        target_ = object->GetComponent<engine::RectTransform>();
    if (!target_) target_ = rect_;
}

void UISafeArea::ApplySafeArea() {
    engine::RectTransform* target = Target();
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // Returning before Remember leaves the old snapshot, so a later poll can still notice when the
    // screen gets a size.
    if (!target || width <= 0 || height <= 0) return;
    const engine::Rect safe = engine::Screen::SafeArea();
    // On a screen 1000 wide, a safe area starting at x 50 gives a left anchor of 0.05. An edge
    // that is switched off stays at the parent's own edge, 0 or 1.
    target->SetAnchorMin({applyLeft_ ? safe.x / width : 0, applyBottom_ ? safe.y / height : 0});
    target->SetAnchorMax({applyRight_ ? safe.XMax() / width : 1, applyTop_ ? safe.YMax() / height : 1});
    // With zero offsets the rect's edges lie exactly on the anchors just set.
    target->SetOffsetMin({});
    target->SetOffsetMax({});
    poll_.Remember();
}

void UISafeArea::OnEnable() {
    UIBase::OnEnable();
    poll_.Start([this] { ApplySafeArea(); });
}

void UISafeArea::OnDisable() { poll_.Stop(); }

void UISafeArea::SetFields(const nlohmann::json& fields) {
    engine::ui_fields::Read(fields, "target", targetPath_);
    engine::ui_fields::Read(fields, "applyLeft", applyLeft_);
    engine::ui_fields::Read(fields, "applyRight", applyRight_);
    engine::ui_fields::Read(fields, "applyTop", applyTop_);
    engine::ui_fields::Read(fields, "applyBottom", applyBottom_);
}

ENGINE_REGISTER_COMPONENT(UISafeArea, "UISafeArea");

}  // namespace quorbit
