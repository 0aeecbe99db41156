/*
 * Sets the initialised flag before running OnInitialize, so a nested Initialize call returns false
 * instead of recursing.
 */
#include "framework/entities/Entity.h"

namespace halvicorn {

bool Entity::Initialize() {
    if (initialized_) return false;
    initialized_ = true;
    OnInitialize();
    return true;
}

void Entity::Awake() { Initialize(); }

void Entity::OnDestroy() { OnRelease(); }

}  // namespace halvicorn
