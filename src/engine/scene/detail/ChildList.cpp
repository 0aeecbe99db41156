/*
 * Keeps children in a vector of owning slots, with each child recording its own slot in
 * siblingSlot_. Index-based calls try Compact first, after which index and slot are equal; while
 * the slots are pinned they count the occupied ones instead. A step that shifts a child must
 * rewrite its siblingSlot_, since Remove, IndexOf and Move go by it.
 */
#include "engine/scene/detail/ChildList.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine::detail {

ChildList::ChildList() = default;

ChildList::~ChildList() = default;

bool ChildList::Compact() {
    if (count_ == slots_.size()) return true;
    if (pins_ > 0) return false;
    std::size_t kept = 0;
    for (auto& slot : slots_) {
        if (!slot) continue;
        // Must come before the move, which empties the pointer.
        slot->siblingSlot_ = kept;
        slots_[kept++] = std::move(slot);
    }
    slots_.resize(kept);
    return true;
}

// The index must be in range, as the pinned scan has no end test. With slots A, empty, B, index 1
// gives slot 2.
std::size_t ChildList::SlotOf(int index) {
    if (Compact()) return static_cast<std::size_t>(index);
    std::size_t slot = 0;
    for (int seen = -1;; ++slot)
        if (slots_[slot] && ++seen == index) return slot;
}

GameObject* ChildList::At(int index) {
    if (index < 0 || index >= Count()) return nullptr;
    return slots_[SlotOf(index)].get();
}

int ChildList::IndexOf(const GameObject& child) {
    if (Compact()) return static_cast<int>(child.siblingSlot_);
    const auto first = slots_.begin();
    const auto at = first + static_cast<std::ptrdiff_t>(child.siblingSlot_);
    return static_cast<int>(std::count_if(first, at, [](const auto& slot) { return slot != nullptr; }));
}

void ChildList::Add(std::unique_ptr<GameObject> child) {
    // Full slots with an eighth or more of them empty close up rather than grow, so a list whose children
    // come and go (a pool's idle objects) stays within its storage.
    const bool fullWithGaps = slots_.size() == slots_.capacity() && 8 * (slots_.size() - count_) >= slots_.size();
    // With 16 slots at capacity and 14 children, 8 * 2 >= 16 holds and the list closes up to 14
    // before the push.
    if (slots_.size() >= 2 * count_ || fullWithGaps) Compact();
    child->siblingSlot_ = slots_.size();
    slots_.push_back(std::move(child));
    ++count_;
}

std::unique_ptr<GameObject> ChildList::Remove(GameObject& child) {
    --count_;
    return std::move(slots_[child.siblingSlot_]);
}

void ChildList::Move(GameObject& child, int index) {
    const std::size_t target = SlotOf(std::clamp(index, 0, Count() - 1));
    const auto from = slots_.begin() + static_cast<std::ptrdiff_t>(child.siblingSlot_);
    const auto to = slots_.begin() + static_cast<std::ptrdiff_t>(target);
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    // The rotation shifts the children between the two places, so slots are renumbered.
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i]) slots_[i]->siblingSlot_ = i;
}

}  // namespace engine::detail
