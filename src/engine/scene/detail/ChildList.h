#pragma once
// The ordered children of an object, or the roots. A removal leaves an empty slot, so taking one
// child out of thousands is O(1); the slots close up when an index is next needed or when half of
// them are empty, never during a walk.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/scene/OwnedView.h"

namespace engine {
class GameObject;
}

namespace engine::detail {

class ChildList {
public:
    ChildList();
    ~ChildList();
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;

    OwnedView<GameObject> View() const { return {slots_, count_}; }
    int Count() const { return static_cast<int>(count_); }
    bool Empty() const { return count_ == 0; }
    // The child at the index among the present ones, or nullptr out of range.
    GameObject* At(int index);
    int IndexOf(const GameObject& child);
    // Appends the child as the last one.
    void Add(std::unique_ptr<GameObject> child);
    std::unique_ptr<GameObject> Remove(GameObject& child);
    // Moves the child to the index among the present ones (clamped).
    void Move(GameObject& child, int index);

    // Calls visit on each child present when the walk began and still here when its turn comes.
    template <typename Visit>
    void Walk(Visit&& visit) {
        const WalkGuard guard(*this);
        const std::size_t count = slots_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (GameObject* child = slots_[i].get()) visit(*child);
    }

private:
    struct WalkGuard {
        explicit WalkGuard(ChildList& list) : list(list) { ++list.walkers_; }
        ~WalkGuard() { --list.walkers_; }
        WalkGuard(const WalkGuard&) = delete;
        WalkGuard& operator=(const WalkGuard&) = delete;
        ChildList& list;
    };

    // Closes the empty slots unless a walk is under way; true when none are left.
    bool Compact();
    // Where the child at the index among the present ones sits.
    std::size_t SlotOf(int index);

    std::vector<std::unique_ptr<GameObject>> slots_;
    std::size_t count_ = 0;
    int walkers_ = 0;
};

}  // namespace engine::detail
