#pragma once
// Marks the object that a panel's or popup's open and close transitions move, instead of the one the
// base would pick by name.

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"

namespace quorbit {

class UITransitionRoot final : public engine::Component {
public:
    void SetFields(const nlohmann::json&) {}
};

}  // namespace quorbit
