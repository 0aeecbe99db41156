#pragma once
// How Entities makes and takes back the objects of its entities; a spawner may pool them.

#include <memory>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace halvicorn {

class IEntitySpawner {
public:
    virtual ~IEntitySpawner() = default;

    // A live object of the template under the parent (a root when none), pooled when asked and the
    // spawner pools; none when it cannot make one.
    virtual engine::GameObject* Spawn(const std::shared_ptr<const engine::Template>& source, engine::GameObject* parent,
                                      bool pooled) = 0;
    // Takes back an object it spawned, with the key it was spawned by.
    virtual void Despawn(engine::GameObject* instance, std::string_view poolKey) = 0;
};

}  // namespace halvicorn
