/*
 * Looks up the parts of a skin cell once and fills them from a skin row. Apply makes sure the
 * lookup has happened, then sets the pictures, the locked state and the click. A part that was not
 * found is skipped, so a partial template still draws the rest.
 */
#include "ui/panels/UI_SkinCell.h"

#include <utility>

#include "core/data/rows/SkinRow.h"
#include "core/scene/TransformFinder.h"
#include "engine/scene/ComponentRegistry.h"
#include "progression/Skins.h"
#include "ui/equipment/UISkinVisualResolver.h"

namespace quorbit {

void UI_SkinCell::OnInitialize() {
    const engine::GameObject* self = &GetGameObject();
    button_ = self->GetComponent<halvicorn::UI_Button>();
    if (const engine::GameObject* area = TransformFinder::TryChild(self, "SkinArea")) {
        skin_ = TransformFinder::Component<halvicorn::UI_Image>(area, "imgSkin", "UI_SkinCell");
        face_ = TransformFinder::Component<halvicorn::UI_Image>(area, "imgFace", "UI_SkinCell");
    } else {
        skin_ = TransformFinder::TryComponent<halvicorn::UI_Image>(self, "imgSkin");
        face_ = TransformFinder::TryComponent<halvicorn::UI_Image>(self, "imgFace");
    }
    mask_ = TransformFinder::TryChild(self, "Mask");
    lock_ = TransformFinder::TryChild(self, "imgLock");
}

void UI_SkinCell::Apply(const SkinRow* row, std::function<void()> clicked) {
    // The cell may be filled before its own initialisation has run; without this call the
    // references would be empty and nothing would be drawn.
    Initialize();
    if (skin_) skin_->SetSprite(UISkinVisualResolver::SkinSprite(row));
    if (face_) face_->SetSprite(UISkinVisualResolver::FaceSprite(row));
    // The null test comes first, so a missing row's name is not read.
    const bool locked = !row || !Skins::IsOwned(row->Name);
    if (mask_) mask_->SetActive(locked);
    if (lock_) lock_->SetActive(locked);
    if (button_) button_->SetEvent(std::move(clicked));
}

engine::RectTransform* UI_SkinCell::LockRect() const {
    // Returned whether or not the lock is active, so an owned skin's hidden lock can still serve
    // as a position.
    const engine::GameObject* lock = lock_.Get();
    return lock ? lock->GetComponent<engine::RectTransform>() : nullptr;
}

ENGINE_REGISTER_COMPONENT(UI_SkinCell, "UI_SkinCell");

}  // namespace quorbit
