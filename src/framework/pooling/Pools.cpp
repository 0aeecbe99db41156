/*
 * Keeps a process-wide map from template name to pool and routes each call to the right one. Spawn
 * and Prewarm make a missing pool, and with it the root, while Release and Clear only look one up.
 * A spawned object carries its pool's key in its PooledRef, which is how the one-argument Release
 * finds the way back. Clear and ClearAll take pools out of the map before emptying them, so code
 * that runs meanwhile no longer finds them there.
 */
#include "framework/pooling/Pools.h"

#include <functional>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "framework/pooling/PooledRef.h"
#include "framework/pooling/detail/Pool.h"

namespace halvicorn {
namespace {

// Pools are shared so that one stays alive through an operation whose hooks clear it.
struct PoolManager {
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, std::shared_ptr<detail::Pool>, std::less<>> pools;
    engine::ObjectHandle root;
};

PoolManager& M() {
    static PoolManager manager;
    return manager;
}

engine::GameObject& Root() {
    // True on first use and again after ResetStatics.
    if (!M().root) {
        engine::GameObject& root = engine::GameObject::Create("[HalvicornPool_Root]");
        root.SetPersistent(true);
        M().root = &root;
    }
    return *M().root;
}

std::shared_ptr<detail::Pool> Find(std::string_view key) {
    const auto it = M().pools.find(key);
    return it == M().pools.end() ? nullptr : it->second;
}

std::shared_ptr<detail::Pool> GetOrCreate(const std::shared_ptr<const engine::Template>& source) {
    if (auto pool = Find(source->Name())) return pool;
    auto pool = std::make_shared<detail::Pool>(source, Root());
    M().pools.emplace(source->Name(), pool);
    return pool;
}

}  // namespace

ENGINE_REGISTER_STATICS(Framework, &Pools::ResetStatics);

engine::GameObject* Pools::Spawn(const std::shared_ptr<const engine::Template>& source, engine::GameObject* parent) {
    if (!source) {
        engine::Log::Error("[Halvicorn.Pooling] Spawn called with null prefab.");
        return nullptr;
    }
    // The returned shared pointer lives until the whole expression ends, so a spawn hook may clear
    // this very pool.
    return &GetOrCreate(source)->Spawn(parent);
}

bool Pools::Release(engine::GameObject* instance) {
    const PooledRef* marker = instance ? instance->GetComponent<PooledRef>() : nullptr;
    if (!marker || marker->PoolKey().empty()) return false;
    return Release(instance, marker->PoolKey());
}

bool Pools::Release(engine::GameObject* instance, std::string_view poolKey) {
    if (!instance || poolKey.empty()) return false;
    const auto pool = Find(poolKey);
    return pool && pool->Push(*instance);
}

void Pools::Clear(const std::shared_ptr<const engine::Template>& source) {
    if (!source) return;
    const auto it = M().pools.find(source->Name());
    if (it == M().pools.end()) return;
    // Holds the pool past the erase, which may drop the last other reference before Clear runs.
    const auto pool = it->second;
    M().pools.erase(it);
    pool->Clear();
}

void Pools::ClearAll() {
    // The loop walks a local map, so a pool made while these are cleared goes into the global one
    // and survives.
    auto pools = std::move(M().pools);
    // A moved-from map is valid but not guaranteed to be empty.
    M().pools.clear();
    for (const auto& [key, pool] : pools) pool->Clear();
}

void Pools::Prewarm(const std::shared_ptr<const engine::Template>& source, int count) {
    if (!source || count <= 0) return;
    GetOrCreate(source)->Prewarm(count);
}

void Pools::ResetStatics() { M() = {}; }

}  // namespace halvicorn
