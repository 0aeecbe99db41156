#pragma once
// The components that take part in one frame phase, in the order they joined. Leaving empties the
// component's slot, so joining and leaving cost O(1) and a walk is safe against both: it visits only those
// that were in the list when it began and are still in. Those that join during a walk wait beside the list
// and are added after it, once its gaps may be closed: a list that grows only while walking would otherwise
// outgrow its storage whenever a walk leaves gaps it cannot close yet. Gaps are closed once they are half the
// list, not at every walk: closing moves every later component and writes its slot.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/scene/Component.h"

namespace engine::detail {

class PhaseList {
public:
    explicit PhaseList(ComponentPhase phase) : phase_(static_cast<std::size_t>(phase)) {}

    // A component made that may join later, and one destroyed. Storage grows while objects are made, so a
    // frame that activates pooled ones joins them without allocating.
    void Admit() {
        ++members_;
        if (members_ > waiting_.capacity()) waiting_.reserve(std::max(members_, 2 * waiting_.capacity()));
        // Room for every member and as many gaps: a full list is then at least half gaps and is closed, not grown.
        if (2 * members_ > items_.capacity()) items_.reserve(std::max(2 * members_, 2 * items_.capacity()));
    }
    void Dismiss() { --members_; }

    // Joining twice keeps the first place.
    void Join(Component& component) {
        std::size_t& slot = component.phaseSlots_[phase_];
        if (slot != Component::kNoSlot) return;
        if (walks_ > 0) {
            slot = kWaiting | waiting_.size();
            waiting_.push_back(&component);
            return;
        }
        Append(component, slot);
    }
    void Leave(Component& component) {
        std::size_t& slot = component.phaseSlots_[phase_];
        if (slot == Component::kNoSlot) return;
        if (slot & kWaiting) {
            waiting_[slot & ~kWaiting] = nullptr;
        } else {
            items_[slot] = nullptr;
            ++gaps_;
        }
        slot = Component::kNoSlot;
    }

    template <typename Visit>
    void Walk(Visit&& visit) {
        {
            const WalkScope scope(*this);
            for (std::size_t i = 0; i < items_.size(); ++i)
                if (Component* component = items_[i]) visit(*component);
        }
        if (walks_ == 0) Settle();
    }

private:
    // Marks a slot in waiting_ rather than in items_.
    static constexpr std::size_t kWaiting = ~(Component::kNoSlot >> 1);

    struct WalkScope {
        explicit WalkScope(PhaseList& list) : list(list) { ++list.walks_; }
        ~WalkScope() { --list.walks_; }
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;
        PhaseList& list;
    };

    void Append(Component& component, std::size_t& slot) {
        if (items_.size() == items_.capacity() && 2 * gaps_ >= items_.size()) CloseGaps();
        slot = items_.size();
        items_.push_back(&component);
    }

    void Settle() {
        if (gaps_ > 0 && 2 * gaps_ >= items_.size()) CloseGaps();
        for (Component* component : waiting_)
            if (component) Append(*component, component->phaseSlots_[phase_]);
        waiting_.clear();
    }

    void CloseGaps() {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            Component* component = items_[i];
            if (!component) continue;
            if (kept != i) {
                items_[kept] = component;
                component->phaseSlots_[phase_] = kept;
            }
            ++kept;
        }
        items_.resize(kept);
        gaps_ = 0;
    }

    std::size_t phase_;
    std::vector<Component*> items_;
    std::vector<Component*> waiting_;  // joined during a walk
    std::size_t gaps_ = 0;
    std::size_t members_ = 0;  // made and not yet destroyed: at most this many are ever in the list
    int walks_ = 0;
};

}  // namespace engine::detail
