#pragma once
// Spawns entities by key: the host's template provider gives the template of a key, the spawner
// (by default a DefaultEntitySpawner, installed at the first spawn) makes the object, and the entity
// is initialised, given its key, kept in the live set and told it was spawned. Despawning hands it
// back to the spawner. Main thread only.

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/core/TypeName.h"
#include "framework/entities/Entity.h"
#include "framework/entities/IEntitySpawner.h"
#include "framework/entities/IEntityTemplateProvider.h"

namespace halvicorn {

class Entities {
public:
    Entities() = delete;

    // Both a provider and a spawner are set.
    static bool IsInitialized();
    // Stores both; either may be none.
    static void Initialize(std::shared_ptr<IEntityTemplateProvider> provider, std::shared_ptr<IEntitySpawner> spawner);

    // The T entity made from the key's template under the parent (a root when none); an empty key asks
    // for T's type name (without namespace) and is stored as that. None, logged, without a provider, for
    // a key without template, when the spawner makes nothing, or when the object carries no live T (it
    // is then despawned at once).
    template <std::derived_from<Entity> T>
    static T* Spawn(std::string_view key = {}, engine::GameObject* parent = nullptr) {
        Entity* spawned = SpawnEntity(key, parent, engine::ShortTypeName(typeid(T)),
                                      [](const engine::GameObject& instance) -> Entity* {
                                          T* found = instance.GetComponent<T>();
                                          return found && !found->IsBeingDestroyed() ? found : nullptr;
                                      });
        return static_cast<T*>(spawned);
    }
    // Takes the entity out of the live set, calls OnRelease and hands its object to the spawner with its
    // key, whether or not it was spawned here; nothing for none.
    static void Despawn(Entity* entity);
    // Empties the live set; with a spawner, each entity that still exists gets OnRelease and goes to it.
    static void ClearAll();
    // The live set in spawn order; destroyed entities are left out.
    static std::vector<Entity*> Live();

    // No provider, no spawner, an empty live set.
    static void ResetStatics();

private:
    using Finder = Entity* (*)(const engine::GameObject& instance);
    static Entity* SpawnEntity(std::string_view key, engine::GameObject* parent, const std::string& typeName,
                               Finder find);
};

}  // namespace halvicorn
