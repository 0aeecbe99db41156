#pragma once
// Which scene objects are drop targets, and what each one is. Screens register their cells and slots
// when they show them and unregister them when they hide. Main thread only; process-wide.

#include <optional>

#include "engine/scene/GameObject.h"
#include "ui/drag/DragMergeTarget.h"

namespace quorbit {

class DragMergeRegistry {
public:
    DragMergeRegistry() = delete;

    // Stores or replaces the object's target; nothing for none.
    static void Register(const engine::GameObject* object, DragMergeTarget target);
    static void Unregister(const engine::GameObject* object);
    // The target of the object or of its nearest registered ancestor; none when there is none.
    static std::optional<DragMergeTarget> Find(const engine::GameObject* object);

    static void ResetStatics();
};

}  // namespace quorbit
