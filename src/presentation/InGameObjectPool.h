#pragma once
// The one keyed pool of the combat scene objects (targets, companions, projectiles, feedback sprites…).
// Each key keeps a stack of idle instances under its holding node "[Pool] " + key below the persistent
// root "@ObjectPool", counts of what it made, holds and lent, and an optional budget on how many of its
// instances may exist at once. Templates load by name through the shared resource manager; every
// template carries an InGamePoolItem. The state lives for the process (the game never clears it; tests
// reset it with the statics). Where no template name is given, the key is the template name. Main
// thread only.
//
// Decisions: instances destroyed while in use stay counted in the statistics, but the budget is checked
// against the instances that still exist, so a key whose objects went down with a scene can spawn again.
// Releasing an object that already idles is refused (logged), so no object is handed to two users.

#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/TypeName.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "presentation/InGamePoolItem.h"
#include "presentation/InGamePoolStats.h"

namespace quorbit {

class InGameObjectPool {
public:
    InGameObjectPool() = delete;

    // Drops the delayed work owned by an object or anything under it; run first when an object is stored.
    using ScheduledWorkClearer = std::function<void(engine::GameObject&)>;

    // An idle instance of the key (else a new one from the template), named instanceName, under the
    // parent (a root when none) at the world position with identity rotation, active and told it was
    // spawned. None when the template is missing or lacks its pool item (logged) or the budget is
    // reached (counted, warned once per key).
    static engine::GameObject* Spawn(const std::string& key, const std::string& templateName,
                                     const std::string& instanceName, engine::Vector3 position,
                                     engine::GameObject* parent);
    static engine::GameObject* Spawn(const std::string& key, const std::string& instanceName, engine::Vector3 position,
                                     engine::GameObject* parent) {
        return Spawn(key, key, instanceName, position, parent);
    }
    // Spawn, then the instance's T (the main renderer for a sprite renderer); none, with the object
    // released and an error logged, when it has none.
    template <typename T>
    static T* Spawn(const std::string& key, const std::string& templateName, const std::string& instanceName,
                    engine::Vector3 position, engine::GameObject* parent);
    // Spawn as a sprite of the size (local scale) and colour, the shared white square when it has no
    // sprite, its renderers sorted from sortingOrder; its main renderer, or none (logged, released).
    static engine::SpriteRenderer* SpawnSprite(const std::string& key, const std::string& templateName,
                                               const std::string& instanceName, engine::Color color,
                                               engine::Vector2 size, engine::Vector3 position,
                                               engine::GameObject* parent, int sortingOrder);
    static engine::SpriteRenderer* SpawnSprite(const std::string& key, const std::string& instanceName,
                                               engine::Color color, engine::Vector2 size, engine::Vector3 position,
                                               engine::GameObject* parent, int sortingOrder) {
        return SpawnSprite(key, key, instanceName, color, size, position, parent, sortingOrder);
    }

    // Takes an instance back: told, its routines stopped, its delayed work dropped, inactive under its
    // holding node in its authored state. An object the pool did not make is destroyed; an idle one is
    // refused (logged). Nothing for none.
    static void Release(engine::GameObject* object);
    // Release of the item's object when the caller holds its item: no lookup by object.
    static void Release(InGamePoolItem& item);
    // Releases every active pooled object in the root's tree (the root included) that is not inside
    // another pooled object; nested ones go back with their container. Nothing for none.
    static void ReleaseAllUnder(engine::GameObject* root);

    // Makes idle instances until the key holds count; stops at a refused creation.
    static void Prewarm(const std::string& key, const std::string& templateName, int count);
    static void Prewarm(const std::string& key, int count) { Prewarm(key, key, count); }
    // Prewarm spread over frames, at most max(1, perFrame) instances per frame; the caller runs it.
    static engine::Routine PrewarmAsync(std::string key, std::string templateName, int count, int perFrame);
    static engine::Routine PrewarmAsync(std::string key, int count, int perFrame) {
        return PrewarmAsync(key, key, count, perFrame);
    }

    // At most max(0, maxTotal) instances of the key at once; 0 is unlimited. Destroys nothing. Ignored
    // for an empty key.
    static void SetBudget(const std::string& key, int maxTotal);
    // False for an empty key; else true without a budget, with budget 0, while fewer instances exist
    // than the budget, or with an idle one.
    static bool CanSpawn(const std::string& key);
    // The key's counts; zeros for a key never used.
    static InGamePoolStats Stats(const std::string& key);
    // The object's pool item; none for none or an object without one.
    static InGamePoolItem* Item(engine::GameObject* object);
    // The persistent "@ObjectPool", found by name or made on first use.
    static engine::GameObject& Root();

    // Installed by the system that owns delayed combat work; none clears nothing.
    static void SetScheduledWorkClearer(ScheduledWorkClearer clearer);

    static void ResetStatics();

private:
    static void LogMissingComponent(const std::string& key, const std::string& what);
};

template <typename T>
T* InGameObjectPool::Spawn(const std::string& key, const std::string& templateName, const std::string& instanceName,
                           engine::Vector3 position, engine::GameObject* parent) {
    engine::GameObject* object = Spawn(key, templateName, instanceName, position, parent);
    if (!object) return nullptr;
    T* component = nullptr;
    if constexpr (std::is_same_v<T, engine::SpriteRenderer>)
        if (InGamePoolItem* item = Item(object)) component = item->MainRenderer();
    if (!component) component = object->GetComponent<T>();
    if (component) return component;
    LogMissingComponent(templateName, engine::ShortTypeName(typeid(T)));
    Release(object);
    return nullptr;
}

}  // namespace quorbit
