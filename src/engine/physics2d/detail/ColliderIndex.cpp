#include "engine/physics2d/detail/ColliderIndex.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace engine::detail {
namespace {

ColliderIndex& Instance() {
    static ColliderIndex index;
    return index;
}

}  // namespace

const ColliderIndex& ColliderIndex::Current() {
    ColliderIndex& index = Instance();
    if (index.stale_ || index.transformChanges_ != Transform::ChangeCount()) index.Rebuild();
    return index;
}

void ColliderIndex::Invalidate() { Instance().stale_ = true; }

void ColliderIndex::Remove(std::uint64_t enableOrder) {
    std::vector<IndexedCollider>& entries = Instance().entries_;
    const auto entry =
        std::lower_bound(entries.begin(), entries.end(), enableOrder,
                         [](const IndexedCollider& e, std::uint64_t order) { return e.enableOrder < order; });
    if (entry != entries.end() && entry->enableOrder == enableOrder) entry->collider = nullptr;
}

void ColliderIndex::Reset() { Instance() = ColliderIndex(); }

void ColliderIndex::Rebuild() {
    entries_.clear();
    bounds_.clear();
    for (const auto& [order, collider] : Collider2D::Active()) {
        entries_.push_back({collider, order, collider->WorldShape()});
        bounds_.push_back(Bounds2D::Of(entries_.back().shape));
    }
    tree_.Build(bounds_);
    stale_ = false;
    transformChanges_ = Transform::ChangeCount();
}

}  // namespace engine::detail
