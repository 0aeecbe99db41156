#pragma once
// A read-only view of the objects a list owns, yielding raw pointers. It skips the empty slots
// that removals leave, and while it lives the list keeps its slots in place, so removing during a
// walk neither skips nor repeats an element; adding to the viewed list ends the view.

#include <cstddef>
#include <iterator>
#include <memory>
#include <span>

namespace engine {

template <typename T>
class OwnedView {
public:
    using Slot = std::unique_ptr<T>;

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;

        Iterator() = default;
        Iterator(const Slot* at, const Slot* end) : at_(at), end_(end) { SkipEmpty(); }

        T* operator*() const { return at_->get(); }
        Iterator& operator++() {
            ++at_;
            SkipEmpty();
            return *this;
        }
        Iterator operator++(int) {
            Iterator was = *this;
            ++*this;
            return was;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }

    private:
        void SkipEmpty() {
            while (at_ != end_ && !*at_) ++at_;
        }

        const Slot* at_ = nullptr;
        const Slot* end_ = nullptr;
    };

    // count is the number of filled slots; pins, when given, counts the views that hold the slots in place.
    OwnedView(std::span<const Slot> slots, std::size_t count, int* pins = nullptr)
        : slots_(slots), count_(count), pins_(pins) {
        if (pins_) ++*pins_;
    }
    OwnedView(const OwnedView& other) : OwnedView(other.slots_, other.count_, other.pins_) {}
    OwnedView& operator=(const OwnedView&) = delete;
    ~OwnedView() {
        if (pins_) --*pins_;
    }

    Iterator begin() const { return {slots_.data(), slots_.data() + slots_.size()}; }
    Iterator end() const { return {slots_.data() + slots_.size(), slots_.data() + slots_.size()}; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

private:
    std::span<const Slot> slots_;
    std::size_t count_;
    int* pins_;
};

}  // namespace engine
