/*
 * Wires the shared screen shell once GamePanel's set-up has run. BindShell connects the backdrop
 * and settles the panel and content rects, which the two getters return with fallbacks.
 */
#include "ui/UI_Panel_Generic.h"

#include "core/ui/UIBinder.h"
#include "engine/scene/GameObject.h"
#include "ui/UI_PanelFrame.h"

namespace quorbit {

void UI_Panel_Generic::OnInitialize() {
    GamePanel::OnInitialize();
    BindShell();
}

void UI_Panel_Generic::BindShell() {
    engine::GameObject& object = GetGameObject();
    if (halvicorn::UI_Button* dim = UIBinder::TryUiButton(&object, "btnDim"))
        dim->SetEvent([this] {
            // Asked at each tap, so an override may change its answer while the screen is open.
            if (CloseOnDim()) CloseImmediately();
        });
    engine::GameObject* panel = TransformFinder::TryChild(&object, "imgPanel");
    panelRoot_ = panel ? panel->GetComponent<engine::RectTransform>() : nullptr;
    // With an "imgPanel" the frame must sit on that very object; the search through descendants
    // runs only without one.
    frame_ = panel ? panel->GetComponent<UI_PanelFrame>() : object.GetComponentInChildren<UI_PanelFrame>();
    if (frame_) {
        frame_->Bind(this);
        panelRoot_ = frame_->GetGameObject().GetComponent<engine::RectTransform>();
        contentRoot_ = frame_->ContentRoot();
        // Bind has already wired the frame's close button, so the lookups below serve screens
        // without a frame.
        return;
    }
    contentRoot_ = TransformFinder::TryComponent<engine::RectTransform>(&object, "ContentRoot");
    if (halvicorn::UI_Button* close = UIBinder::TryUiButton(&object, "btnClose")) close->SetEvent([this] { Close(); });
}

engine::RectTransform* UI_Panel_Generic::PanelRoot() {
    return panelRoot_ ? panelRoot_.Get() : GetGameObject().GetComponent<engine::RectTransform>();
}

engine::RectTransform* UI_Panel_Generic::ContentRoot() { return contentRoot_ ? contentRoot_.Get() : PanelRoot(); }

}  // namespace quorbit
