#pragma once
// Counts the program's heap allocations, so a benchmark can report how many a frame makes.

#include <cstdint>

namespace bench_support {

// Allocations through operator new since the program started.
std::uint64_t AllocationCount();

}  // namespace bench_support
