#pragma once
// Switches the text labels of a newly created interface object to the selected locale's font. The
// localisation's font rule plugs in through SetApplier; until then Apply changes nothing.

#include <functional>

#include "engine/scene/GameObject.h"

namespace quorbit {

class LocaleFontOverride {
public:
    using Applier = std::function<void(engine::GameObject&)>;

    // Runs the installed applier over the object and everything below it; nothing without one.
    static void Apply(engine::GameObject& object);
    // Installs the applier; an empty one removes it.
    static void SetApplier(Applier applier);

    static void ResetStatics();
};

}  // namespace quorbit
