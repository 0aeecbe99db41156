#pragma once
// Marks a part of a panel or popup that squashes and settles on its own, staggered after the parts
// before it in Order (ties by sibling index). Strength scales how far it squashes.

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace quorbit {

class UITransitionBlock final : public engine::Component {
public:
    int Order() const { return order_; }
    float Strength() const { return strength_; }
    // The block's rect; nullptr when its object has none.
    engine::RectTransform* RectTransform() const;

    // Fields: order, strength.
    void SetFields(const nlohmann::json& fields);

private:
    int order_ = 0;
    float strength_ = 1;
};

}  // namespace quorbit
