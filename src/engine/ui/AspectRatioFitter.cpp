/*
 * Fit reads the rect's current size and writes one side from the other, or, for the two parent
 * modes, sets anchors, position and size delta together. Layout reaches it through the horizontal
 * call alone.
 */
#include "engine/ui/AspectRatioFitter.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/JsonFields.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The floor keeps zero and negative ratios out of the divisions in Fit.
void AspectRatioFitter::SetAspectRatio(float ratio) { SetProperty(aspectRatio_, std::max(ratio, 0.001f)); }

// Both sides are set in the horizontal pass, so the vertical pass sees the final size.
void AspectRatioFitter::SetLayoutHorizontal() { Fit(); }

void AspectRatioFitter::SetLayoutVertical() {}

void AspectRatioFitter::Fit() {
    using Axis = RectTransform::Axis;
    RectTransform& rect = RectTransform::Of(GetGameObject());
    const Vector2 size = rect.GetRect().Size();
    switch (mode_) {
        case AspectMode::None:
            return;
        case AspectMode::WidthControlsHeight:
            rect.SetSizeWithCurrentAnchors(Axis::Vertical, size.x / aspectRatio_);
            return;
        case AspectMode::HeightControlsWidth:
            rect.SetSizeWithCurrentAnchors(Axis::Horizontal, size.y * aspectRatio_);
            return;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            const RectTransform* parent = rect.ParentRect();
            if (!parent) return;
            const Vector2 area = parent->GetRect().Size();
            // Starts from the parent's full height: a 400 x 300 parent at ratio 2 gives 600 x 300,
            // so widthBound is true.
            Vector2 fitted{area.y * aspectRatio_, area.y};
            const bool widthBound = area.x < fitted.x;
            // Fitting inside takes the parent's width when it is the tighter side, covering when
            // it is the looser: in that 400 x 300 parent FitInParent gives 400 x 200, while
            // EnvelopeParent keeps 600 x 300.
            if (widthBound == (mode_ == AspectMode::FitInParent)) fitted = {area.x, area.x / aspectRatio_};
            rect.SetAnchorMin(Vector2::Zero());
            rect.SetAnchorMax(Vector2::One());
            rect.SetAnchoredPosition(Vector2::Zero());
            // With the anchors on the parent's corners the delta is relative to its size: 400 x
            // 200 there needs (0, -100).
            rect.SetSizeDelta(fitted - area);
            return;
        }
    }
}

void AspectRatioFitter::SetFields(const nlohmann::json& fields) {
    static constexpr std::array<std::string_view, 5> modes{"None", "WidthControlsHeight", "HeightControlsWidth",
                                                           "FitInParent", "EnvelopeParent"};
    std::string mode;
    ui_fields::Read(fields, "aspectMode", mode);
    // The names must stay in the order of AspectMode's values, as the index is cast; a name that
    // matches none keeps the current mode.
    for (std::size_t i = 0; i < modes.size(); ++i)
        if (mode == modes[i]) mode_ = static_cast<AspectMode>(i);
    float ratio = aspectRatio_;
    ui_fields::Read(fields, "aspectRatio", ratio);
    SetAspectRatio(ratio);
    SetDirty();
}

ENGINE_REGISTER_COMPONENT(AspectRatioFitter, "AspectRatioFitter");

}  // namespace engine
