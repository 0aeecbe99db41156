#pragma once
// One list of delayed combat work on the combat clock. An entry is due in the tick in which its remaining
// delay would reach zero or less, and the walk goes from the newest entry to the oldest. Running an entry may
// add entries (first examined in the next tick) or drop others (a pool release clears work owned under the
// released object): taken entries leave a hole that is closed only once no walk is under way, so indices stay
// put during every walk and the entry that ran is the one removed. Main thread only.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace quorbit {

template <typename Work>
class DelayedWorkList {
public:
    // Remaining delay max(0, delay) seconds.
    void Add(Work work, float delay) { slots_.push_back({std::move(work), std::max(0.0f, delay)}); }

    // Entries present when the walk began, newest first: a due one is taken out, then run; the others
    // wait dt less.
    template <typename Run>
    void Tick(float dt, Run&& run) {
        Walk([&](Slot& slot) {
            if (slot.delay - dt > 0) {
                slot.delay = std::max(0.0f, slot.delay - dt);
                return;
            }
            run(Take(slot));
        });
    }

    // Takes out every entry for which owned(work) holds, newest first, and hands each to removed.
    template <typename Owned, typename Removed>
    void RemoveIf(Owned&& owned, Removed&& removed) {
        Walk([&](Slot& slot) {
            if (owned(*slot.work)) removed(Take(slot));
        });
    }

    template <typename Owned>
    void RemoveIf(Owned&& owned) {
        RemoveIf(owned, [](Work&&) {});
    }

    // visit(work) on every entry, which it must not add or take.
    template <typename Visit>
    void ForEach(Visit&& visit) const {
        for (const Slot& slot : slots_)
            if (slot.work) visit(*slot.work);
    }

    std::size_t Count() const { return slots_.size() - holes_; }

private:
    struct Slot {
        std::optional<Work> work;  // none once taken
        float delay = 0;
    };

    template <typename Visit>
    void Walk(Visit&& visit) {
        ++walks_;
        // A visit may append and so move the storage: slots are reached by index only.
        for (std::size_t i = slots_.size(); i-- > 0;)
            if (slots_[i].work) visit(slots_[i]);
        if (--walks_ == 0 && holes_ > 0) {
            std::erase_if(slots_, [](const Slot& slot) { return !slot.work; });
            holes_ = 0;
        }
    }

    Work Take(Slot& slot) {
        Work work = std::move(*slot.work);
        slot.work.reset();
        ++holes_;
        return work;
    }

    std::vector<Slot> slots_;
    std::size_t holes_ = 0;
    int walks_ = 0;
};

}  // namespace quorbit
