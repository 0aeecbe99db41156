#pragma once
// Fonts per selected locale: switches the text labels of interface objects to the selected locale's
// font. Least form until the interface fonts land: the font rule plugs in through SetApplier, and
// until then nothing changes.

#include <functional>

#include "engine/scene/GameObject.h"

namespace quorbit {

class LocaleFontOverride {
public:
    using Applier = std::function<void(engine::GameObject&)>;

    LocaleFontOverride() = delete;

    // Subscribes once to the selected-locale change, then applies the selected locale's font to the
    // loaded scenes.
    static void Initialize();
    // Runs the installed applier over the object and everything below it; nothing without one.
    static void Apply(engine::GameObject& object);
    // Installs the applier; an empty one removes it.
    static void SetApplier(Applier applier);

    static void ResetStatics();
};

}  // namespace quorbit
