/*
 * Mixes three integers into 32 bits and derives integers, fractions and slot orders from the
 * result. It keeps no state, so equal arguments give equal results. PermuteSlot builds on the
 * rest: one hash seeds a coprime step, a second one with a shifted salt gives the offset.
 */
#include "world/formations/StageTargetHash.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace quorbit::StageTargetHash {
namespace {

// The mixed value before its final fold.
std::uint32_t Mix(int n, int salt, int stage) {
    std::uint32_t h = static_cast<std::uint32_t>(n) * 19349663u ^ static_cast<std::uint32_t>(salt) * 83492791u ^
                      static_cast<std::uint32_t>(stage) * 73856093u;
    h ^= h >> 13;
    h *= 1274126177u;
    return h ^ (h >> 16);
}

}  // namespace

int PositiveHash(int n, int salt, int stage) { return static_cast<int>(Mix(n, salt, stage) & 0x7FFFFFFFu); }

float PositiveNoise(int n, int salt, int stage) {
    return static_cast<float>(Mix(n, salt, stage) & 0xFFFFFFu) / 16777215.0f;
}

float CenteredNoise(int n, int salt, int stage) { return 2 * PositiveNoise(n, salt, stage) - 1; }

int GreatestCommonDivisor(int a, int b) {
    long long x = std::llabs(a), y = std::llabs(b);
    while (y != 0) {
        const long long rest = x % y;
        x = y;
        y = rest;
    }
    return x < 2 ? 1 : static_cast<int>(x);
}

int CoprimeStep(int count, int seed) {
    if (count <= 0) return 1;
    const int start = std::max(seed % count, 1);
    for (int k = 0; k < count; ++k) {
        // With count 6 and seed 2 the candidates 3 and 4 share a factor with 6, so 5 is returned.
        const int candidate = static_cast<int>((static_cast<long long>(start) + k) % count) + 1;
        if (GreatestCommonDivisor(candidate, count) == 1) return candidate;
    }
    return 1;
}

int PermuteSlot(int slot, int count, int group, int salt, int stage) {
    if (count < 2) return 0;
    const int step = CoprimeStep(count, PositiveHash(group, salt, stage));
    const int offset = PositiveHash(group, salt + 37, stage) % count;
    // A coprime step visits every position once: count 4, step 3 and offset 1 send slots 0 to 3 to
    // 1, 0, 3, 2.
    return static_cast<int>((offset + static_cast<long long>(slot) * step) % count);
}

}  // namespace quorbit::StageTargetHash
