#pragma once
// The component every in-game pooled template carries. It records the authored state of its object's
// whole tree once (nodes, sprite renderers, trails, 2D bodies and colliders, particle systems, script
// components) and puts it back when the object returns to the pool, walking only those lists, so a
// release does no hierarchy search and no JSON round trip. It also holds the object's pool key and tells
// the IPooledObject components on the object's top. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "presentation/IPooledObject.h"

namespace quorbit {

class InGamePoolItem final : public engine::Component {
public:
    InGamePoolItem();
    ~InGamePoolItem() override;

    // The pool key; empty for an object the in-game pool did not make.
    std::string Key;

    // The object's own sprite renderer, else that of a descendant "Player_Cat", then "Player", else the
    // first of the tree; none without any. Set by Cache.
    engine::SpriteRenderer* MainRenderer() const { return mainRenderer_.Get(); }
    // True while the object idles in its pool.
    bool IsIdle() const { return idle_; }
    void SetIdle(bool idle) { idle_ = idle; }

    // Records the tree's current state as its authored state, replacing the lists of an earlier capture.
    void Cache();
    // Asks the memory for the recorded nodes and components, and for the lists that record them, at once: a
    // tree that idled or flew a while is cold, and a completion or release walks it one by one, each miss
    // waiting for the last. A hint: it changes nothing.
    void PrefetchTree() const;
    // Stops the trails and particle systems, then puts back physics, nodes (the object's own active
    // flag excepted), sprite renderers and trails; a trail never emits after it.
    void RestoreDefaults();
    // Every recorded sprite renderer gets sortingOrder plus its authored offset from the main renderer.
    void ApplySortingOrder(int sortingOrder);
    // OnSpawnedFromPool on each listener, in component order.
    void NotifySpawned();
    // OnDespawnedToPool on each listener, then every script component of the tree stops its routines.
    void NotifyDespawned();

    // No fields of its own; accepted so templates can place it.
    void SetFields(const nlohmann::json& fields) { (void)fields; }

protected:
    void Awake() override { Cache(); }

private:
    struct Captured;

    // Lists the cache lines of the recorded tree and of the lists that record it, for PrefetchTree.
    void RecordFootprint();
    // The notification on each live listener, in component order.
    void Tell(void (IPooledObject::*notification)());

    std::unique_ptr<Captured> captured_;
    engine::Ref<engine::SpriteRenderer> mainRenderer_;
    struct Listener {
        engine::Ref<engine::Component> component;  // watches the listener's life
        IPooledObject* listener;
    };
    std::vector<Listener> listeners_;
    std::vector<const char*> footprint_;  // the cache lines PrefetchTree asks for
    bool listenersCaptured_ = false;
    bool idle_ = false;
};

}  // namespace quorbit
