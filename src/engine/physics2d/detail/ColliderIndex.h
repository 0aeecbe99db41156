#pragma once
// The enabled colliders' world shapes and a tree of their bounds, for the queries' broad phase.
// It is rebuilt at the first query after a collider was enabled, a shape setting changed, an
// object was reparented or any transform moved, so objects moved without telling physics are seen
// where they are. Disabling a collider only clears its entry.

#include <cstdint>
#include <vector>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/detail/BoundsTree.h"

namespace engine::detail {

struct IndexedCollider {
    Collider2D* collider = nullptr;  // null once disabled
    std::uint64_t enableOrder = 0;
    Shape2D shape;
};

class ColliderIndex {
public:
    // Up to date with the scene.
    static const ColliderIndex& Current();
    static void Invalidate();
    static void Remove(std::uint64_t enableOrder);
    static void Reset();

    // In enable order; the tree's item indices index these.
    const std::vector<IndexedCollider>& Entries() const { return entries_; }
    const BoundsTree& Tree() const { return tree_; }

private:
    void Rebuild();

    std::vector<IndexedCollider> entries_;
    std::vector<Bounds2D> bounds_;
    BoundsTree tree_;
    bool stale_ = true;
    std::uint64_t transformChanges_ = 0;
};

}  // namespace engine::detail
