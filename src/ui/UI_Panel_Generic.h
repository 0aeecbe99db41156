#pragma once
// The shell most feature screens share: a dim backdrop ("btnDim") that closes the screen at once, a
// panel ("imgPanel") with a UI_PanelFrame whose close button closes it animated, and a content root.
// Without a frame, "ContentRoot" and "btnClose" are looked up on the screen itself. Every part is
// optional.

#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui/GamePanel.h"

namespace quorbit {

class UI_PanelFrame;

class UI_Panel_Generic : public GamePanel {
public:
    // Whether a tap on the dim backdrop closes the screen.
    virtual bool CloseOnDim() const { return true; }
    // The panel's rect: the frame's, else "imgPanel"'s, else the screen's own.
    engine::RectTransform* PanelRoot();
    // Where content goes: the frame's content root, else "ContentRoot", else PanelRoot.
    engine::RectTransform* ContentRoot();

protected:
    // GamePanel's set-up, then the shell.
    void OnInitialize() override;

private:
    void BindShell();

    engine::Ref<UI_PanelFrame> frame_;
    engine::Ref<engine::RectTransform> panelRoot_;
    engine::Ref<engine::RectTransform> contentRoot_;
};

}  // namespace quorbit
