#pragma once
// Sizes given by hand for the parent's layout group; -1 leaves a size to the other elements. A
// change marks the layout for the next UI pass.

#include <nlohmann/json.hpp>

#include "engine/ui/LayoutComponent.h"
#include "engine/ui/LayoutProtocol.h"

namespace engine {

class LayoutElement final : public LayoutComponent, public ILayoutElement {
public:
    // Leaves the object out of its parent's layout.
    bool IgnoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool value) { SetProperty(ignoreLayout_, value); }
    void SetMinWidth(float value) { SetProperty(minWidth_, value); }
    void SetMinHeight(float value) { SetProperty(minHeight_, value); }
    void SetPreferredWidth(float value) { SetProperty(preferredWidth_, value); }
    void SetPreferredHeight(float value) { SetProperty(preferredHeight_, value); }
    void SetFlexibleWidth(float value) { SetProperty(flexibleWidth_, value); }
    void SetFlexibleHeight(float value) { SetProperty(flexibleHeight_, value); }
    void SetLayoutPriority(int value) { SetProperty(layoutPriority_, value); }

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return minWidth_; }
    float PreferredWidth() const override { return preferredWidth_; }
    float FlexibleWidth() const override { return flexibleWidth_; }
    float MinHeight() const override { return minHeight_; }
    float PreferredHeight() const override { return preferredHeight_; }
    float FlexibleHeight() const override { return flexibleHeight_; }
    int LayoutPriority() const override { return layoutPriority_; }

    // Fields: ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth,
    // flexibleHeight, layoutPriority.
    void SetFields(const nlohmann::json& fields);

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1;
    float minHeight_ = -1;
    float preferredWidth_ = -1;
    float preferredHeight_ = -1;
    float flexibleWidth_ = -1;
    float flexibleHeight_ = -1;
    int layoutPriority_ = 1;
};

}  // namespace engine
