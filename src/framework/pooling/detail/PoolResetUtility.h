#pragma once
// The walks over a pooled tree (the object and every descendant, inactive ones included) that
// tell its resettable components and stop what runs across frames.

#include "engine/scene/GameObject.h"

namespace halvicorn::detail {

class PoolResetUtility {
public:
    PoolResetUtility() = delete;

    // OnPoolSpawned on every IPoolResettable; a throw is logged and the others are still called.
    static void NotifySpawned(engine::GameObject& object);
    // OnPoolDespawned on every IPoolResettable; a throw is logged and the others are still called.
    static void NotifyDespawned(engine::GameObject& object);
    // Stops every component's routines.
    static void ResetRuntimeComponents(engine::GameObject& object);
};

}  // namespace halvicorn::detail
