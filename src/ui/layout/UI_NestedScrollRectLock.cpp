/*
 * Disables the enclosing scroll view during a touch and restores its earlier state, looking it up
 * once and keeping the result.
 */
#include "ui/layout/UI_NestedScrollRectLock.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace quorbit {

void UI_NestedScrollRectLock::LockParent() {
    // A press and a drag start both arrive here; a second pass would record the already disabled
    // state as the one to restore.
    if (locked_) return;
    if (!searched_) {
        searched_ = true;
        const engine::GameObject* parent = GetGameObject().Parent();
        parentScroll_ = parent ? parent->GetComponentInParent<engine::ScrollRect>() : nullptr;
    }
    engine::ScrollRect* scroll = parentScroll_.Get();
    if (!scroll) return;
    parentWasEnabled_ = scroll->Enabled();
    scroll->SetEnabled(false);
    locked_ = true;
}

void UI_NestedScrollRectLock::UnlockParent() {
    if (!locked_) return;
    if (engine::ScrollRect* scroll = parentScroll_.Get()) scroll->SetEnabled(parentWasEnabled_);
    locked_ = false;
}

ENGINE_REGISTER_COMPONENT(UI_NestedScrollRectLock, "UI_NestedScrollRectLock");

}  // namespace quorbit
