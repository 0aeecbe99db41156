/*
 * Joins a panel's frame to its owner: Bind stores the panel and wires the close button, and
 * ContentRoot finds the content rect on first use and keeps it.
 */
#include "ui/UI_PanelFrame.h"

#include "core/ui/UIBinder.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "ui/UI_Panel_Generic.h"

namespace quorbit {

void UI_PanelFrame::Bind(UI_Panel_Generic* owner) {
    owner_ = owner;
    if (halvicorn::UI_Button* close = UIBinder::TryUiButton(&GetGameObject(), "btnClose"))
        close->SetEvent([this] {
            // The owner is read at each click, so a later Bind changes which panel closes.
            if (owner_) owner_->Close();
        });
}

engine::RectTransform* UI_PanelFrame::ContentRoot() {
    if (!contentRoot_) {
        contentRoot_ = TransformFinder::TryComponent<engine::RectTransform>(&GetGameObject(), "ContentRoot");
        if (!contentRoot_) contentRoot_ = GetGameObject().GetComponent<engine::RectTransform>();
    }
    return contentRoot_.Get();
}

ENGINE_REGISTER_COMPONENT(UI_PanelFrame, "UI_PanelFrame");

}  // namespace quorbit
