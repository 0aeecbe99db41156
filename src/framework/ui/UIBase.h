#pragma once
// Base of every interface view: a one-time initialisation (the first enable, the first read of
// RectTransform or a spawner's call, whichever comes first), a cached rect, a pool key and the pool
// hooks. OnInitialize runs once in the life of a scene object however often it is spawned again;
// OnRelease runs each time the object goes back to a pool and once more when it is destroyed, so it
// must be safe to repeat.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace halvicorn {

class UISystem;

class UIBase : public engine::Component {
public:
    // True only on the call that initialised.
    bool Initialize();
    // Initialises, then gives the view's rect: its first child's when the object has its own canvas and
    // children, else its own; nullptr when that object has no rect transform.
    engine::RectTransform* RectTransform();
    // Key the view's object was spawned under; empty when none.
    const std::string& PoolKey() const { return poolKey_; }

    // A spawner handed the object out, after it was taken from a pool or created and initialised.
    virtual void OnSpawned() {}
    // The object goes back to its pool, or is being destroyed.
    virtual void OnRelease() {}

protected:
    void OnEnable() override { Initialize(); }
    void OnDestroy() override { OnRelease(); }
    // Runs once, inside the first Initialize.
    virtual void OnInitialize() {}

    engine::Ref<engine::RectTransform> rect_;

private:
    friend class UISystem;
    void SetPoolKey(std::string key) { poolKey_ = std::move(key); }

    std::string poolKey_;
    bool initialized_ = false;
};

}  // namespace halvicorn
