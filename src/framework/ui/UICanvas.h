#pragma once
// A view with its own overlay canvas and sorting order, a scaler to the registry's reference
// resolution, a raycaster and an optional safe-area child named "# SafeArea".

#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIBase.h"

namespace halvicorn {

class UICanvas : public UIBase {
public:
    // The component on the view's object, looked up on first use; nullptr when missing.
    engine::Canvas* Canvas();
    engine::CanvasScaler* Scaler();
    engine::GraphicRaycaster* Raycaster();
    // The canvas's sorting order, 0 without a canvas; setting it without a canvas does nothing.
    int Order();
    void SetOrder(int order);
    // The direct child "# SafeArea" when it exists and has a rect transform; nullptr otherwise.
    engine::RectTransform* SafeArea();
    // Screen pixels covered above and below the screen's safe area, never below 0.
    float SafeTopHeight() const;
    float SafeBottomHeight() const;

    // Fits the safe-area child to the screen's safe area; nothing without one. Runs at initialisation
    // only: a later change of the safe area is not followed.
    void ApplySafeArea();

protected:
    // Canvas (overlay, own sorting), scaler (scale with screen size, match 0.5), raycaster, safe area.
    void OnInitialize() override;

private:
    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<engine::CanvasScaler> scaler_;
    engine::Ref<engine::GraphicRaycaster> raycaster_;
    engine::Ref<engine::RectTransform> safeArea_;
};

}  // namespace halvicorn
