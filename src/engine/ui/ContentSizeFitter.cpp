/*
 * Sets the object's own rect to its minimum or preferred layout size, one axis per layout pass.
 * Both passes go through Fit, whose argument (0 horizontal, 1 vertical) also picks the mode in
 * fit_; an unconstrained axis matches neither branch and keeps its size.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <array>
#include <string_view>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/JsonFields.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetLayoutHorizontal() { Fit(0); }

void ContentSizeFitter::SetLayoutVertical() { Fit(1); }

void ContentSizeFitter::Fit(int axis) {
    const auto rectAxis = axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical;
    RectTransform& rect = RectTransform::Of(GetGameObject());
    if (fit_[axis] == FitMode::MinSize)
        rect.SetSizeWithCurrentAnchors(rectAxis, LayoutUtility::GetMinSize(rect, rectAxis));
    else if (fit_[axis] == FitMode::PreferredSize)
        rect.SetSizeWithCurrentAnchors(rectAxis, LayoutUtility::GetPreferredSize(rect, rectAxis));
}

void ContentSizeFitter::SetFields(const nlohmann::json& fields) {
    // Ordered like the FitMode values, because the index of the matching name is cast straight to
    // the enum: "PreferredSize" sits at 2.
    static constexpr std::array<std::string_view, 3> modes{"Unconstrained", "MinSize", "PreferredSize"};
    const char* names[2] = {"horizontalFit", "verticalFit"};
    for (int axis = 0; axis < 2; ++axis) {
        std::string mode;
        ui_fields::Read(fields, names[axis], mode);
        // A name that matches none of the three leaves the axis's mode as it was.
        for (std::size_t i = 0; i < modes.size(); ++i)
            if (mode == modes[i]) fit_[axis] = static_cast<FitMode>(i);
    }
    SetDirty();
}

ENGINE_REGISTER_COMPONENT(ContentSizeFitter, "ContentSizeFitter");

}  // namespace engine
