/*
 * Grows a bar downward by the top inset and shifts its content to match, always working from
 * recorded base values. OnEnable records the bar, the content and, if asked, the children, then
 * starts the poll, whose callback recomputes everything from those records. OnDisable stops the
 * poll and writes the records back, so the next enable starts from the authored layout.
 */
#include "ui/safearea/UISafeAreaTopBarExtender.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/JsonFields.h"

namespace quorbit {

namespace {

engine::RectTransform* RectAt(const engine::GameObject& owner, const std::string& path) {
    // An empty path, an unknown one or an object without a rect gives null, and the part that
    // needs it is left out.
    engine::GameObject* object = path.empty() ? nullptr : owner.FindChild(path);
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void UISafeAreaTopBarExtender::OnInitialize() {
    target_ = RectAt(GetGameObject(), targetPath_);
    contentTarget_ = RectAt(GetGameObject(), contentPath_);
}

void UISafeAreaTopBarExtender::OnEnable() {
    UIBase::OnEnable();
    if (!target_) return;
    // The base values must be read before the poll starts, since Start applies the inset at once
    // and would otherwise have them recorded already shifted.
    baseOffsetMin_ = target_->OffsetMin();
    if (contentTarget_) baseContentOffsetMax_ = contentTarget_->OffsetMax();
    CacheChildren();
    poll_.Start([this] { ApplySafeArea(); });
}

void UISafeAreaTopBarExtender::OnDisable() {
    // Polling ends before the layout is restored, so no later tick can shift it again.
    poll_.Stop();
    if (target_) target_->SetOffsetMin(baseOffsetMin_);
    if (contentTarget_) contentTarget_->SetOffsetMax(baseContentOffsetMax_);
    RestoreChildren();
}

void UISafeAreaTopBarExtender::CacheChildren() {
    children_.clear();
    if (!moveChildrenWithInset_ || !target_) return;
    for (engine::GameObject* child : target_->GetGameObject().Children()) {
        engine::RectTransform* rect = child->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        // The span is 0 for a child anchored at one height and 1 for one stretched over the whole
        // bar. With anchors 0 to 1 and pivot 0.5, the reference height below is 0 + 1 x 0.5 = 0.5.
        const float span = rect->AnchorMax().y - rect->AnchorMin().y;
        children_.push_back({.Rect = rect,
                             .BasePosition = rect->AnchoredPosition(),
                             .BaseSize = rect->SizeDelta(),
                             .AnchorReference = rect->AnchorMin().y + span * std::clamp(rect->Pivot().y, 0.0f, 1.0f),
                             .AnchorSpan = span});
    }
}

void UISafeAreaTopBarExtender::ApplySafeArea() {
    if (!target_ || engine::Screen::Height() <= 0) return;
    const float inset = SafeAreaPoll::TopInset(target_->GetGameObject());
    // Subtracts from the recorded offset, not the current one, so repeated runs don't add up: base
    // -100 with inset 60 gives -160 each time.
    target_->SetOffsetMin({baseOffsetMin_.x, baseOffsetMin_.y - inset});
    ApplyContentInset(inset);
    if (moveChildrenWithInset_) ApplyChildInset(inset);
    poll_.Remember();
}

void UISafeAreaTopBarExtender::ApplyContentInset(float topInset) {
    if (contentTarget_) contentTarget_->SetOffsetMax({baseContentOffsetMax_.x, baseContentOffsetMax_.y - topInset});
}

// The grown bar already moves a child at relative height h down by (1 - h) x inset; this adds the rest.
void UISafeAreaTopBarExtender::ApplyChildInset(float topInset) {
    for (const ChildLayout& child : children_) {
        engine::RectTransform* rect = child.Rect.Get();
        if (!rect) continue;
        // With inset 60, a child anchored at the top (reference 1) is not moved by the bar's
        // growth and gets the full 60 here. One at the bottom (0) has already gone down 60 and
        // gets nothing; one at 0.5 gets 30 from each.
        rect->SetAnchoredPosition(child.BasePosition - engine::Vector2{0, child.AnchorReference * topInset});
        // A child stretched over the whole bar would grow by the inset with it; taking span x
        // inset off the size delta cancels that.
        rect->SetSizeDelta(child.BaseSize - engine::Vector2{0, child.AnchorSpan * topInset});
    }
}

void UISafeAreaTopBarExtender::RestoreChildren() {
    for (const ChildLayout& child : children_) {
        // A child destroyed since it was recorded is skipped.
        if (engine::RectTransform* rect = child.Rect.Get()) {
            rect->SetAnchoredPosition(child.BasePosition);
            rect->SetSizeDelta(child.BaseSize);
        }
    }
    // Emptying the list means a second restore can't overwrite later changes with old values.
    children_.clear();
}

void UISafeAreaTopBarExtender::SetFields(const nlohmann::json& fields) {
    // The paths are looked up only in OnInitialize, so they must be read before it to have an
    // effect.
    engine::ui_fields::Read(fields, "target", targetPath_);
    engine::ui_fields::Read(fields, "contentTarget", contentPath_);
    engine::ui_fields::Read(fields, "moveChildrenWithInset", moveChildrenWithInset_);
}

ENGINE_REGISTER_COMPONENT(UISafeAreaTopBarExtender, "UISafeAreaTopBarExtender");

}  // namespace quorbit
