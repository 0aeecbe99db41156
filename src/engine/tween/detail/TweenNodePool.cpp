/*
 * Serves small requests from one free list, reusing the block freed last, and passes anything over
 * BlockSize straight to operator new and delete.
 */
#include "engine/tween/detail/TweenNodePool.h"

#include <new>

namespace engine::detail {
namespace {

constexpr std::size_t BlocksPerChunk = 32;

union Block {
    // Shares storage with the payload, so the link is valid only while the block is free.
    Block* next;
    alignas(std::max_align_t) std::byte bytes[TweenNodePool::BlockSize];
};

Block* freeBlocks = nullptr;

void AddChunk() {
    auto* chunk = static_cast<Block*>(::operator new(sizeof(Block) * BlocksPerChunk));
    for (std::size_t i = 0; i < BlocksPerChunk; ++i) {
        chunk[i].next = freeBlocks;
        freeBlocks = &chunk[i];
    }
}

}  // namespace

void* TweenNodePool::Allocate(std::size_t bytes) {
    if (bytes > BlockSize) return ::operator new(bytes);
    if (!freeBlocks) AddChunk();
    Block* block = freeBlocks;
    freeBlocks = block->next;
    return block;
}

void TweenNodePool::Release(void* memory, std::size_t bytes) noexcept {
    // The size must match the one given to Allocate, as it alone decides where the memory goes
    // back.
    if (bytes > BlockSize) {
        ::operator delete(memory);
        return;
    }
    auto* block = static_cast<Block*>(memory);
    block->next = freeBlocks;
    freeBlocks = block;
}

}  // namespace engine::detail
