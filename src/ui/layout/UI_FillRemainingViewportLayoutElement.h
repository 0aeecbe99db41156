#pragma once
// Stretches the season pass's mission area ("SeasonPass_MissionArea" below it) down so its lower edge meets
// the bottom of the visible viewport (the nearest "ContentRoot" at or above it), after every layout pass in
// which the viewport, the area's parent or the viewport's bottom moved.

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIBase.h"

namespace quorbit {

class UI_FillRemainingViewportLayoutElement final : public halvicorn::UIBase {
public:
    static constexpr const char* ViewportName = "ContentRoot";
    static constexpr const char* TargetName = "SeasonPass_MissionArea";

    void Refresh();

    void SetFields(const nlohmann::json& fields) { (void)fields; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override { Forget(); }

private:
    void Forget();

    engine::Ref<engine::RectTransform> target_;
    engine::Ref<engine::RectTransform> viewport_;  // the nearest "ContentRoot" at or above
    float lastViewportHeight_ = -1;
    float lastTargetParentHeight_ = -1;
    float lastViewportBottom_ = std::numeric_limits<float>::quiet_NaN();
    engine::ScopedConnection<> laidOut_;
};

}  // namespace quorbit
