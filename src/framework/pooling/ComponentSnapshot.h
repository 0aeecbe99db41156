#pragma once
// The authored state of one component of a pooled tree: its enabled flag and, when its registered
// type can read its fields back (GetFields), those fields.

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace halvicorn {

class ComponentSnapshot {
public:
    // Records the component's current state.
    explicit ComponentSnapshot(engine::Component& target);

    // Writes the recorded state back; nothing when the component no longer exists. Fields its
    // SetFields rejects are logged and keep their values.
    void Restore() const;

private:
    engine::Ref<engine::Component> target_;
    bool enabled_;
    const engine::ComponentType* type_ = nullptr;  // set only when the fields were recorded
    nlohmann::json fields_;
};

}  // namespace halvicorn
