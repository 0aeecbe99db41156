#pragma once
// Named progression gates. The only one, LevelUpIapOffer, opens the level-up purchase offer and its HUD
// button once a grade-B weapon has been discovered and the weapon tutorial is done. The value is cached
// in memory and recomputed when the weapons change, a tutorial flow completes or the movement lesson is
// done. Starting the engine (its first use) also starts the guide quests' progress observer. Main thread
// only.

#include "engine/core/Event.h"

namespace quorbit {

enum class ProgressionGate {
    LevelUpIapOffer = 0,
};

class ProgressionConditionEngine {
public:
    ProgressionConditionEngine() = delete;

    // Subscribes once to the weapons and the tutorial's events and starts the observer; later calls do
    // nothing.
    static void Initialize();
    // The gate's value; false for a value that names no gate.
    static bool IsMet(ProgressionGate gate);
    // Raised when a gate's value changes, and at the first recomputation after start whatever the value.
    // Starts the engine first.
    static engine::Event<>& Changed();

    // Not started, nothing cached, no subscribers.
    static void ResetStatics();
};

}  // namespace quorbit
