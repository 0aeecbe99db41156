/*
 * Makes a fresh instance for each spawn and destroys it on despawn, so nothing is reused and
 * neither the pooling flag nor the key has a use here.
 */
#include "framework/entities/DefaultEntitySpawner.h"

#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneGraph.h"

namespace halvicorn {

engine::GameObject* DefaultEntitySpawner::Spawn(const std::shared_ptr<const engine::Template>& source,
                                                engine::GameObject* parent, bool pooled) {
    (void)pooled;
    return source ? &engine::Instantiate(*source, parent) : nullptr;
}

void DefaultEntitySpawner::Despawn(engine::GameObject* instance, std::string_view poolKey) {
    (void)poolKey;
    engine::SceneGraph::Destroy(instance);
}

}  // namespace halvicorn
