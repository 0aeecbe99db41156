#pragma once
// A layout element whose preferred height follows the available width and an aspect ratio (width /
// height), between a minimum and an optional maximum. Its width is preferred at the reference width and
// flexible.

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/ui/LayoutComponent.h"
#include "engine/ui/LayoutProtocol.h"

namespace quorbit {

class AspectLayoutElement final : public engine::LayoutComponent, public engine::ILayoutElement {
public:
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return 1; }
    float MinHeight() const override;
    float PreferredHeight() const override { return CalculateHeight(); }
    float FlexibleHeight() const override { return -1; }
    int LayoutPriority() const override { return layoutPriority_; }

    float CalculateHeight() const;
    // Its own rect's width when above 1, else the nearest ancestor rect's above 1, else the reference width.
    float AvailableWidth() const;

    // Fields: aspectRatio (1), referenceWidth (888), minHeight (1), maxHeight (-1: none), layoutPriority (1).
    void SetFields(const nlohmann::json& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float aspectRatio_ = 1;
    float referenceWidth_ = 888;
    float minHeight_ = 1;
    float maxHeight_ = -1;
    int layoutPriority_ = 1;
    engine::ScopedConnection<> resized_;
};

}  // namespace quorbit
