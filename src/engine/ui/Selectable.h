#pragma once
// Base of the controls a pointer can use. A control is interactable when its own flag is on and
// every canvas group over it allows interaction.

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"

namespace engine {

class Selectable : public Component {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    // Its own flag and the canvas groups over it.
    bool IsInteractable() const;

protected:
    // Whether a pointer event should act: active, enabled and interactable.
    bool Usable() const { return IsActiveAndEnabled() && IsInteractable(); }
    // Reads the field every control has: interactable.
    void SetSelectableFields(const nlohmann::json& fields);

private:
    bool interactable_ = true;
};

}  // namespace engine
