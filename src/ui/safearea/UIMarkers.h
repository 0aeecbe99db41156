#pragma once
// Behaviour-less markers on templates: the UI root ("UI_Root") and the input event system ("UI_EventSystem").

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"

namespace quorbit {

class UI_Root final : public engine::Component {
public:
    void SetFields(const nlohmann::json& fields) { (void)fields; }
};

class UI_EventSystem final : public engine::Component {
public:
    void SetFields(const nlohmann::json& fields) { (void)fields; }
};

}  // namespace quorbit
