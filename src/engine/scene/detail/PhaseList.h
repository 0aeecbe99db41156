#pragma once
// The components that take part in one frame phase, in the order they joined. Leaving empties the
// component's slot, so joining and leaving cost O(1) and a walk is safe against both: it visits only those
// that were in the list when it began and are still in. A walk closes the gaps once they are half the list,
// not at every walk: closing moves every later component and writes its slot, and a steady stream of
// leaves near the front would otherwise have each walk write to every component it visits.

#include <cstddef>
#include <vector>

#include "engine/scene/Component.h"

namespace engine::detail {

class PhaseList {
public:
    explicit PhaseList(ComponentPhase phase) : phase_(static_cast<std::size_t>(phase)) {}

    // Joining twice keeps the first place.
    void Join(Component& component) {
        std::size_t& slot = component.phaseSlots_[phase_];
        if (slot != Component::kNoSlot) return;
        slot = items_.size();
        items_.push_back(&component);
    }
    void Leave(Component& component) {
        std::size_t& slot = component.phaseSlots_[phase_];
        if (slot == Component::kNoSlot) return;
        items_[slot] = nullptr;
        slot = Component::kNoSlot;
        ++gaps_;
    }

    template <typename Visit>
    void Walk(Visit&& visit) {
        const std::size_t count = items_.size();
        if (2 * gaps_ < count) {
            for (std::size_t i = 0; i < count; ++i)
                if (Component* component = items_[i]) visit(*component);
            return;
        }
        // Gaps left behind the walk from here on are counted again; those ahead of it are closed as well.
        gaps_ = 0;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            Component* component = items_[i];
            if (!component) continue;
            if (kept != i) {
                items_[kept] = component;
                items_[i] = nullptr;
                component->phaseSlots_[phase_] = kept;
            }
            ++kept;
            if (i < count) visit(*component);
        }
        items_.resize(kept);
    }

private:
    std::size_t phase_;
    std::vector<Component*> items_;
    std::size_t gaps_ = 0;  // empty slots, or more when some were closed since they were counted
};

}  // namespace engine::detail
