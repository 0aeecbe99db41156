#pragma once
// Sizes its own rect to the layout sizes of its object (typically a layout group's totals), per
// axis: left alone, the minimum size, or the preferred size. A list's content grows with its rows.

#include <nlohmann/json.hpp>

#include "engine/ui/LayoutComponent.h"
#include "engine/ui/LayoutProtocol.h"

namespace engine {

class ContentSizeFitter final : public LayoutComponent, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode HorizontalFit() const { return fit_[0]; }
    void SetHorizontalFit(FitMode mode) { SetProperty(fit_[0], mode); }
    FitMode VerticalFit() const { return fit_[1]; }
    void SetVerticalFit(FitMode mode) { SetProperty(fit_[1], mode); }

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    // Fields: horizontalFit, verticalFit ("Unconstrained" | "MinSize" | "PreferredSize").
    void SetFields(const nlohmann::json& fields);

private:
    void Fit(int axis);

    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
