#pragma once
// One of the interface manager's stacks: open views bottom first, each holding the sorting order
// firstOrder + its place, and the next order to give. Views are held by handle, so one destroyed behind
// the manager's back reads as none and is skipped.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/scene/Ref.h"

namespace quorbit {

template <typename View>
class UIViewStack {
public:
    explicit UIViewStack(std::int32_t firstOrder) : firstOrder_(firstOrder), nextOrder_(firstOrder) {}

    bool Empty() const { return views_.empty(); }
    std::int32_t NextOrder() const { return nextOrder_; }
    // The live views, bottom first.
    std::vector<View*> Live() const {
        std::vector<View*> live;
        for (const auto& view : views_)
            if (view) live.push_back(view.Get());
        return live;
    }
    // The first live view of type T from the bottom; nullptr when none.
    template <typename T>
    T* First() const {
        // Walks the handles rather than Live(): the login popups ask this every frame.
        for (const auto& view : views_)
            if (T* match = dynamic_cast<T*>(view.Get())) return match;
        return nullptr;
    }
    View* Top() const { return views_.empty() ? nullptr : views_.back().Get(); }
    bool Holds(const View* view) const {
        return std::any_of(views_.begin(), views_.end(), [view](const auto& held) { return held.Get() == view; });
    }

    // Puts the view on top with the next order.
    void Push(View& view) {
        views_.emplace_back(&view);
        view.SetOrder(nextOrder_++);
    }
    // Moves a held view to the top and renumbers; nothing for a view not held.
    void ToFront(View* view) {
        if (!view || !Holds(view)) return;
        Remove(view);
        views_.emplace_back(view);
        Renumber();
    }
    // Takes the view out (it may not be held): the top gives its order back, any other renumbers the rest.
    void Close(View* view) {
        const bool wasTop = Top() == view;
        Remove(view);
        if (wasTop)
            --nextOrder_;
        else
            Renumber();
    }
    // Empties the stack, returning the views top first, and starts the orders again; an empty stack keeps
    // its next order.
    std::vector<View*> TakeAllTopFirst() {
        if (views_.empty()) return {};
        std::vector<View*> taken = Live();
        std::reverse(taken.begin(), taken.end());
        views_.clear();
        nextOrder_ = firstOrder_;
        return taken;
    }

private:
    void Remove(const View* view) {
        std::erase_if(views_, [view](const auto& held) { return !held || held.Get() == view; });
    }
    void Renumber() {
        nextOrder_ = firstOrder_;
        for (const auto& view : views_)
            if (view) view->SetOrder(nextOrder_++);
    }

    std::int32_t firstOrder_;
    std::int32_t nextOrder_;
    std::vector<engine::Ref<View>> views_;
};

}  // namespace quorbit
