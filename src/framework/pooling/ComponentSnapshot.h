#pragma once
// The authored state of one component of a pooled tree: its enabled flag and, when its registered
// type records a typed state (CaptureState and RestoreState), that state.

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace halvicorn {

class ComponentSnapshot {
public:
    // Records the component's current state.
    explicit ComponentSnapshot(engine::Component& target);

    // Writes the recorded state back; nothing when the component no longer exists.
    void Restore() const;

private:
    engine::Ref<engine::Component> target_;
    bool enabled_;
    engine::StateRestorer restoreState_;  // empty when the type records no state
};

}  // namespace halvicorn
