#pragma once
// The enabled colliders' world shapes and bounds, for the queries' broad phase: a grid of the bounds
// for overlaps and a tree of them for casts, each built over every collider at its first query after
// the index was built anew, so a frame of only overlaps or only casts builds one. After that,
// a collider that was enabled, moved (its or an ancestor's transform), reparented or reshaped is
// brought up to date on its own at the next query and set loose: the queries test it apart by its new
// bounds, and the grid's and tree's old bounds of it decide nothing. Disabling only clears an entry. Once loose and
// cleared entries are more than a few, the next query builds everything anew; so a frame that moves every collider pays
// one build however many queries follow.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/detail/BoundsGrid.h"
#include "engine/physics2d/detail/BoundsTree.h"
#include "engine/physics2d/detail/CandidateSet.h"

namespace engine::detail {

struct IndexedCollider {
    Collider2D* collider = nullptr;  // null once disabled
    const Transform* transform = nullptr;
    std::uint64_t enableOrder = 0;
    Shape2D shape;
    Bounds2D bounds;
    bool changed = false;  // the shape is to be computed again
    bool loose = false;    // the grid and tree hold no bounds of it, or old ones
};

class ColliderIndex {
public:
    // Up to date with the scene.
    static ColliderIndex& Current();
    static void Add(Collider2D& collider, std::uint64_t enableOrder);
    // A shape setting or the parent of the collider changed.
    static void Changed(std::uint64_t enableOrder);
    static void Remove(std::uint64_t enableOrder);
    static void Reset();

    // In enable order.
    const std::vector<IndexedCollider>& Entries() const { return entries_; }
    // The enabled entries whose bounds overlap the query's, ascending, into `found` (cleared first);
    // a loose one may come by the bounds it had when built.
    void Overlapping(const Bounds2D& query, std::vector<int>& found);
    // Visits the enabled entries whose bounds, grown by the radius, the ray enters within the
    // distance; the visit returns the distance beyond which no more are wanted (BoundsTree::Crossed).
    void Crossed(const Ray2D& ray, float radius, float distance, const std::function<float(int entry)>& visit);

private:
    IndexedCollider* Find(std::uint64_t enableOrder);
    void Rebuild();
    // Brings the changed and moved entries up to date; false when too many are loose to go on.
    bool Refresh();

    std::vector<IndexedCollider> entries_;
    std::vector<int> loose_;  // entry indices, each once
    int removed_ = 0;         // cleared entries
    bool stale_ = true;       // to be built anew
    bool changed_ = false;    // some entry is marked changed
    std::uint64_t transformChanges_ = 0;
    std::vector<Bounds2D> built_;  // the entries' bounds when built anew: what the grid and tree hold
    std::vector<int> updated_;     // while refreshing
    BoundsGrid grid_;
    BoundsTree tree_;
    bool gridBuilt_ = false;
    bool treeBuilt_ = false;
    CandidateSet candidates_;
};

}  // namespace engine::detail
