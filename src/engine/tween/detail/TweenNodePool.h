#pragma once
// Memory for tween nodes. A node and its shared count take one fixed block; a freed block waits on a free
// list for the next node, and blocks come from the system a chunk at a time, so a game that keeps starting
// and ending tweens allocates nothing once it has run as many at once as it ever does. Blocks are never
// given back: a handle may outlive the statics. Main thread only.

#include <cstddef>
#include <memory>
#include <utility>

namespace engine::detail {

class TweenNodePool {
public:
    // Holds every node the engine builds, with room to spare; a larger request goes to the system.
    static constexpr std::size_t BlockSize = 512;

    static void* Allocate(std::size_t bytes);
    static void Release(void* memory, std::size_t bytes) noexcept;
};

// The allocator that std::allocate_shared rebinds to its node-and-count type.
template <class T>
struct TweenNodeAllocator {
    using value_type = T;

    TweenNodeAllocator() = default;
    template <class U>
    TweenNodeAllocator(const TweenNodeAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        return static_cast<T*>(TweenNodePool::Allocate(count * sizeof(T)));
    }
    void deallocate(T* memory, std::size_t count) noexcept { TweenNodePool::Release(memory, count * sizeof(T)); }

    template <class U>
    bool operator==(const TweenNodeAllocator<U>&) const noexcept {
        return true;
    }
};

template <class Node, class... Args>
std::shared_ptr<Node> MakeTweenNode(Args&&... args) {
    return std::allocate_shared<Node>(TweenNodeAllocator<Node>{}, std::forward<Args>(args)...);
}

}  // namespace engine::detail
