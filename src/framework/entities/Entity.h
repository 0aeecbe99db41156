#pragma once
// Base of the components that Entities spawns by key. It initialises once, at its object's
// creation (Awake) or at its first spawn, whichever comes first; OnRelease runs before each despawn
// and once more when the object is destroyed. A subclass that overrides Awake or OnDestroy calls
// the base's.

#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace halvicorn {

class Entity : public engine::Component {
public:
    // The key it was last spawned with; empty before that.
    const std::string& PoolKey() const { return poolKey_; }
    void SetPoolKey(std::string_view key) { poolKey_ = key; }

    // The first call marks it initialised, runs OnInitialize and returns true; later calls return false.
    bool Initialize();

    // After each spawn.
    virtual void OnSpawned() {}
    // Before each despawn, and when the object is destroyed.
    virtual void OnRelease() {}

protected:
    Entity() = default;

    void Awake() override;
    void OnDestroy() override;
    // Once in the entity's life.
    virtual void OnInitialize() {}

private:
    std::string poolKey_;
    bool initialized_ = false;
};

}  // namespace halvicorn
