#pragma once
// The upgrade-success ghost that some templates carry. Nothing plays it: it only keeps its subtree invisible
// and out of the way of touches, through a canvas group at alpha 0.

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"

namespace quorbit {

class UI_UpgradeSuccessGhost final : public engine::Component {
public:
    // No fields; accepted so templates can place it.
    void SetFields(const nlohmann::json& fields) { (void)fields; }

protected:
    void OnEnable() override;
};

}  // namespace quorbit
