#pragma once
// Stretches the HUD's top background ("imgBG") across the screen's width and up under the display's notch:
// anchored to the top edge, it reaches from the screen's top to the bottom of its parent. Fitted at build
// and again in the frame the screen size, the safe area or the parent's height changes. Main thread only.

#include "core/ui/HudPart.h"
#include "engine/math/Rect.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace quorbit {

class HudBackgroundController final : public IHudPart, public IHudFrameTickable {
public:
    // Takes "imgBG" (a missing one is logged by the lookup and left as authored), anchors it and fits it.
    void Initialize(HudUiObjects& hud) override;
    // Fits again when an input of the last fit changed.
    void FrameTick() override;
    void Dispose() override {}

private:
    void Apply();
    // The covered top of the screen in the units of the background's canvas.
    float TopInset() const;

    engine::Ref<engine::RectTransform> background_;
    engine::Ref<engine::RectTransform> parent_;
    engine::Ref<engine::RectTransform> canvas_;
    int lastScreenWidth_ = 0;
    int lastScreenHeight_ = 0;
    engine::Rect lastSafeArea_;
    float lastParentHeight_ = 0;
};

}  // namespace quorbit
