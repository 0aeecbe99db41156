#pragma once
// The ordered children of an object, or the roots. A removal leaves an empty slot, so taking one
// child out of thousands is O(1); the slots close up when an index is next needed, when half of
// them are empty or when they are full with an eighth empty, never while a view or a walk holds them in
// place.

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

    OwnedView<GameObject> View() const { return {slots_, count_, &pins_}; }
    int Count() const { return static_cast<int>(count_); }
    // The child at the index among the present ones, or nullptr out of range.
    GameObject* At(int index);
    int IndexOf(const GameObject& child);
    // Appends the child as the last one.
    void Add(std::unique_ptr<GameObject> child);
    std::unique_ptr<GameObject> Remove(GameObject& child);
    // Moves the child to the index among the present ones (clamped).
    void Move(GameObject& child, int index);

    // Calls visit on each child present when the walk began and still here when its turn comes.
    // Unlike a view, the walk survives children added on the way.
    template <typename Visit>
    void Walk(Visit&& visit) {
        const OwnedView<GameObject> pinned = View();
        const std::size_t count = slots_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (GameObject* child = slots_[i].get()) visit(*child);
    }

private:
    // Closes the empty slots unless something holds them in place; true when none are left.
    bool Compact();
    // Where the child at the index among the present ones sits.
    std::size_t SlotOf(int index);

    std::vector<std::unique_ptr<GameObject>> slots_;
    std::size_t count_ = 0;
    mutable int pins_ = 0;  // views and walks alive
};

}  // namespace engine::detail
