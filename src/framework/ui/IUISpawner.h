#pragma once
// The host's way of making and taking back view objects for the registry.

#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace halvicorn {

class IUISpawner {
public:
    virtual ~IUISpawner() = default;
    // A live object made from the template under the parent, taken from a pool when usePooling is true
    // and the spawner pools; nullptr when it cannot.
    virtual engine::GameObject* Spawn(const engine::Template& source, engine::GameObject& parent, bool usePooling) = 0;
    // Takes back an object spawned for the pool key.
    virtual void Despawn(engine::GameObject& instance, std::string_view poolKey) = 0;
};

}  // namespace halvicorn
