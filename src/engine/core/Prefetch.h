#pragma once
// Asks the memory for an object's bytes ahead of their use, so walks over objects spread across the heap
// overlap their cache misses instead of waiting for each in turn. A hint: it changes no value.

#include <cstddef>

namespace engine {

template <typename T>
void Prefetch(const T& object, std::size_t bytes = sizeof(T)) {
    const char* first = reinterpret_cast<const char*>(&object);
    for (std::size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(first + offset);
}

}  // namespace engine
