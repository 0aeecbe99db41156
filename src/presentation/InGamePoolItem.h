#pragma once
// The component every in-game pooled template carries. It records the authored state of its object's
// whole tree once (nodes, sprite renderers, trails, 2D bodies and colliders, particle systems, script
// components) and puts it back when the object returns to the pool, walking only those lists, so a
// release does no hierarchy search and no JSON round trip. It also holds the object's pool key and tells
// the IPooledObject components on the object's top. Main thread only.

#include <cstddef>
#include <cstdint>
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
    // From now on a release puts back, stops and prefetches only the object's own node and the parts touched
    // since the last release: its user marks each part it changes with Touch, and rewrites at every spawn
    // whatever it changes without marking.
    void RestoreTouchedPartsOnly() { touchedOnly_ = true; }
    // Marks the part holding node as changed; nothing for the object's own node or a node not recorded.
    void Touch(const engine::GameObject& node);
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

    // Sets each part's spans of the captured lists.
    void GroupByPart(Captured& captured);
    // Lists the cache lines of each recorded part and of the lists that record them, for PrefetchTree.
    void RecordFootprint();
    // True for the object's own part, and for every part unless only touched ones are put back.
    bool Restores(std::size_t part) const;
    // visit(i) for each entry of the span's list in the parts a release puts back.
    template <typename Member, typename Visit>
    void ForEachRestored(Member span, Visit&& visit) const;
    // The notification on each live listener, in component order.
    void Tell(void (IPooledObject::*notification)());

    std::unique_ptr<Captured> captured_;
    engine::Ref<engine::SpriteRenderer> mainRenderer_;
    struct Listener {
        engine::Ref<engine::Component> component;  // watches the listener's life
        IPooledObject* listener;
    };
    std::vector<Listener> listeners_;
    std::vector<const char*> footprint_;  // the cache lines PrefetchTree asks for, part after part
    std::uint64_t touched_ = 0;           // bit p: part p changed since the last release
    bool touchedOnly_ = false;
    bool listenersCaptured_ = false;
    bool idle_ = false;
};

}  // namespace quorbit
