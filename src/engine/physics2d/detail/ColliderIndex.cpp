/*
 * Keeps one shared index of collider shapes and decides, query by query, whether to patch it or
 * build it anew. Add, Changed and Remove only record what happened; Current does the work, through
 * Refresh when few entries are affected and Rebuild otherwise, so callers go through it before
 * querying. An entry's position in entries_ is its identity: built_, the grid, the tree and loose_
 * all refer to it by that index, so entries are appended or cleared but not moved until the next
 * Rebuild.
 */
#include "engine/physics2d/detail/ColliderIndex.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace engine::detail {
namespace {

// Loose and cleared entries beyond this share of all, or this few, make the next query build anew:
// each loose one costs every query a test.
constexpr std::size_t kLooseShare = 8;
// The larger of the two applies: 40 entries allow 16, since 40 / 8 is only 5, while 800 allow 100.
constexpr std::size_t kLooseAlways = 16;

ColliderIndex& Instance() {
    static ColliderIndex index;
    return index;
}

}  // namespace

ColliderIndex& ColliderIndex::Current() {
    ColliderIndex& index = Instance();
    // A stale index skips Refresh, as Rebuild computes every shape anyway.
    if (!index.stale_ && (index.changed_ || index.transformChanges_ != Transform::ChangeCount()) && !index.Refresh())
        index.stale_ = true;
    if (index.stale_) index.Rebuild();
    return index;
}

void ColliderIndex::Add(Collider2D& collider, std::uint64_t enableOrder) {
    ColliderIndex& index = Instance();
    if (index.stale_) return;
    // Enable orders only grow, so the entries stay in enable order.
    index.loose_.push_back(static_cast<int>(index.entries_.size()));
    // Marked changed, so that Refresh computes the shape and bounds left empty here, and loose, as
    // the grid and tree were built without it.
    index.entries_.push_back({&collider, &collider.GetTransform(), enableOrder, {}, {}, true, true});
    index.changed_ = true;
}

void ColliderIndex::Changed(std::uint64_t enableOrder) {
    ColliderIndex& index = Instance();
    if (index.stale_) return;
    if (IndexedCollider* entry = index.Find(enableOrder)) {
        entry->changed = true;
        index.changed_ = true;
    }
}

void ColliderIndex::Remove(std::uint64_t enableOrder) {
    ColliderIndex& index = Instance();
    if (IndexedCollider* entry = index.Find(enableOrder)) {
        // The slot stays, because erasing it would shift the indices that the grid, tree and
        // loose_ hold.
        entry->collider = nullptr;
        ++index.removed_;
    }
}

void ColliderIndex::Reset() { Instance() = ColliderIndex(); }

void ColliderIndex::Overlapping(const Bounds2D& query, std::vector<int>& found) {
    found.clear();
    if (!gridBuilt_) grid_.Build(built_);
    gridBuilt_ = true;
    // Sized by entries_ rather than built_, since colliders added after the last Rebuild have
    // indices past the end of built_.
    candidates_.Reserve(static_cast<int>(entries_.size()));
    grid_.Overlapping(query, candidates_);
    // The grid may still name a loose entry by its old bounds: the shape test rules it out.
    for (const int i : loose_) candidates_.AddIf(i, entries_[i].bounds.Overlaps(query));
    candidates_.TakeAscending(found);
    if (removed_ > 0) std::erase_if(found, [&](int i) { return entries_[i].collider == nullptr; });
}

void ColliderIndex::Crossed(const Ray2D& ray, float radius, float distance,
                            const std::function<float(int entry)>& visit) {
    if (!treeBuilt_) tree_.Build(built_);
    treeBuilt_ = true;
    float limit = distance;
    // Loose entries go first, so a hit among them already shortens the walk through the tree.
    for (const int i : loose_)
        if (entries_[i].collider && ray.Entry(entries_[i].bounds.Grown(radius), limit))
            limit = std::min(limit, visit(i));
    tree_.Crossed(ray, radius, limit, [&](int i) {
        const IndexedCollider& entry = entries_[i];
        // Returning the full distance for a skipped entry leaves the limit as it is, since the
        // tree only ever lowers it. Loose entries were visited above by their current bounds.
        return entry.collider && !entry.loose ? visit(i) : distance;
    });
}

IndexedCollider* ColliderIndex::Find(std::uint64_t enableOrder) {
    // The binary search relies on entries_ being sorted by enable order, cleared slots included; a
    // cleared slot counts as not found.
    const auto entry =
        std::lower_bound(entries_.begin(), entries_.end(), enableOrder,
                         [](const IndexedCollider& e, std::uint64_t order) { return e.enableOrder < order; });
    return entry != entries_.end() && entry->enableOrder == enableOrder && entry->collider ? &*entry : nullptr;
}

void ColliderIndex::Rebuild() {
    entries_.clear();
    built_.clear();
    for (const auto& [order, collider] : Collider2D::Active()) {
        const Shape2D shape = collider->WorldShape();
        entries_.push_back({collider, &collider->GetTransform(), order, shape, Bounds2D::Of(shape), false, false});
        built_.push_back(entries_.back().bounds);
    }
    // The structures are only marked here; each is built from built_ by the first query that needs
    // it.
    gridBuilt_ = treeBuilt_ = false;
    loose_.clear();
    removed_ = 0;
    stale_ = false;
    changed_ = false;
    transformChanges_ = Transform::ChangeCount();
}

bool ColliderIndex::Refresh() {
    // Found first and updated after, so that a frame moving most colliders computes no shape twice.
    const std::size_t limit = std::max(kLooseAlways, entries_.size() / kLooseShare);
    updated_.clear();
    std::size_t loose = loose_.size() + static_cast<std::size_t>(removed_);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const IndexedCollider& entry = entries_[i];
        if (!entry.collider || !(entry.changed || entry.transform->ChangedSince(transformChanges_))) continue;
        // Gives up before any shape is computed: with a limit of 16, the 17th loose or cleared
        // entry ends the pass. An entry that is already loose adds nothing to the count.
        if (!entry.loose && ++loose > limit) return false;
        updated_.push_back(static_cast<int>(i));
    }
    // Catches entries that were already loose or cleared before this pass and exceed the limit by
    // themselves.
    if (loose > limit) return false;
    for (const int i : updated_) {
        IndexedCollider& entry = entries_[i];
        if (!entry.loose) loose_.push_back(i);
        entry.loose = true;
        entry.changed = false;
        entry.shape = entry.collider->WorldShape();
        entry.bounds = Bounds2D::Of(entry.shape);
    }
    changed_ = false;
    transformChanges_ = Transform::ChangeCount();
    return true;
}

}  // namespace engine::detail
