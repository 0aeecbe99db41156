/*
 * Captures the element's anchored position on enable and subtracts the top inset from that stored
 * base, not from the current position, so repeated applies do not add up: a base y of -20 with an
 * inset of 44 gives -64 each time.
 */
#include "ui/safearea/UISafeAreaTopInset.h"

#include "engine/core/Screen.h"
#include "engine/scene/ComponentRegistry.h"

namespace quorbit {

void UISafeAreaTopInset::OnEnable() {
    UIBase::OnEnable();
    if (rect_) baseAnchoredPosition_ = rect_->AnchoredPosition();
    poll_.Start([this] { ApplySafeArea(); });
}

void UISafeAreaTopInset::OnDisable() {
    poll_.Stop();
    if (rect_) rect_->SetAnchoredPosition(baseAnchoredPosition_);
}

void UISafeAreaTopInset::ApplySafeArea() {
    if (!rect_ || engine::Screen::Height() <= 0) return;
    rect_->SetAnchoredPosition(baseAnchoredPosition_ - engine::Vector2{0, SafeAreaPoll::TopInset(GetGameObject())});
    poll_.Remember();
}

ENGINE_REGISTER_COMPONENT(UISafeAreaTopInset, "UISafeAreaTopInset");

}  // namespace quorbit
