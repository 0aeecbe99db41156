/*
 * Keeps one process-wide record of provider, spawner and live entities. A spawn asks the provider
 * for a template, the spawner for an object and the finder for the entity on it, then initialises,
 * keys and lists that entity. The live list is updated before OnSpawned or OnRelease is called,
 * because those hooks may call back into the module.
 */
#include "framework/entities/Entities.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/scene/Ref.h"
#include "framework/entities/DefaultEntitySpawner.h"

namespace halvicorn {
namespace {

struct EntityManager {
    std::shared_ptr<IEntityTemplateProvider> provider;
    std::shared_ptr<IEntitySpawner> spawner;
    // Handles, so an entity destroyed behind the module's back reads as gone.
    std::vector<engine::Ref<Entity>> entities;
};

EntityManager& M() {
    static EntityManager manager;
    return manager;
}

void AddLive(Entity& entity) {
    auto& entities = M().entities;
    std::erase_if(entities, [](const engine::Ref<Entity>& live) { return !live; });
    // A spawner may hand out an object whose entity is still listed, and that entity must not
    // appear twice.
    if (std::find(entities.begin(), entities.end(), engine::Ref<Entity>(&entity)) == entities.end())
        entities.emplace_back(&entity);
}

// OnRelease, then back to the spawner of the moment: the hook may have replaced it.
void Release(Entity& entity) {
    entity.OnRelease();
    if (const std::shared_ptr<IEntitySpawner> spawner = M().spawner)
        spawner->Despawn(&entity.GetGameObject(), entity.PoolKey());
}

}  // namespace

ENGINE_REGISTER_STATICS(Framework, &Entities::ResetStatics);

bool Entities::IsInitialized() { return M().provider && M().spawner; }

void Entities::Initialize(std::shared_ptr<IEntityTemplateProvider> provider, std::shared_ptr<IEntitySpawner> spawner) {
    M().provider = std::move(provider);
    M().spawner = std::move(spawner);
}

Entity* Entities::SpawnEntity(std::string_view key, engine::GameObject* parent, const std::string& typeName,
                              Finder find) {
    if (!M().spawner) M().spawner = std::make_shared<DefaultEntitySpawner>();
    // Held here, so a hook that re-initialises the module cannot free them mid-call.
    const std::shared_ptr<IEntitySpawner> spawner = M().spawner;
    const std::shared_ptr<IEntityTemplateProvider> provider = M().provider;
    const std::string tag = "[Halvicorn.Entities] Spawn<" + typeName + ">";
    if (!provider) {
        engine::Log::Error(tag + ": no IPrefabProvider configured. Call Entities.Initialize first.");
        return nullptr;
    }
    // An empty key for a type named Coin becomes "Coin", and the entity later carries this
    // resolved key to Despawn.
    const std::string resolvedKey = key.empty() ? typeName : std::string(key);
    const std::string where = tag + "('" + resolvedKey + "'): ";
    const auto source = provider->Provide(resolvedKey);
    if (!source) {
        engine::Log::Error(where + "prefab not found.");
        return nullptr;
    }
    engine::GameObject* instance = spawner->Spawn(source, parent, true);
    if (!instance) {
        engine::Log::Error(where + "spawner returned null.");
        return nullptr;
    }
    Entity* entity = find(*instance);
    if (!entity) {
        engine::Log::Error(where + typeName + " not on instance.");
        // Without an entity there is no OnRelease to call and no stored key, so the object goes
        // straight back under the resolved key.
        spawner->Despawn(instance, resolvedKey);
        return nullptr;
    }
    // Does nothing if Awake already initialised the entity. It runs before the key is set, so
    // OnInitialize cannot rely on PoolKey for this spawn.
    entity->Initialize();
    entity->SetPoolKey(resolvedKey);
    AddLive(*entity);
    entity->OnSpawned();
    return entity;
}

void Entities::Despawn(Entity* entity) {
    if (!entity) return;
    std::erase(M().entities, engine::Ref<Entity>(entity));
    Release(*entity);
}

void Entities::ClearAll() {
    // Taking the list out first keeps the loop valid when hooks spawn or despawn; an entity
    // spawned meanwhile lands in the new list and stays live.
    const std::vector<engine::Ref<Entity>> entities = std::exchange(M().entities, {});
    if (!M().spawner) return;
    for (const engine::Ref<Entity>& entity : entities)
        if (entity) Release(*entity);
}

std::vector<Entity*> Entities::Live() {
    std::vector<Entity*> live;
    for (const engine::Ref<Entity>& entity : M().entities)
        if (Entity* alive = entity.Get()) live.push_back(alive);
    return live;
}

// Forgets the live entities without calling OnRelease or despawning them.
void Entities::ResetStatics() { M() = {}; }

}  // namespace halvicorn
