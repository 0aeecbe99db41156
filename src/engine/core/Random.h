#pragma once
// Seedable random source with the same sequence for a seed on every platform: xorshift128
// seeded through splitmix64. The game shares one process-wide instance; systems that need their
// own reproducible stream hold an instance. The shared one starts from seed 0 at every reset.

#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

class Random {
public:
    explicit Random(std::int32_t seed = 0);

    // The process-wide instance.
    static Random& Shared();
    static void ResetStatics();

    // Restarts the sequence of this seed.
    void SetSeed(std::int32_t seed);

    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform between the bounds, both included (either order).
    float Range(float minInclusive, float maxInclusive);
    // Uniform in [min, max); min when they are equal; in (max, min] when max is below min.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in the disc of radius 1.
    Vector2 InsideUnitCircle();
    // Uniform in the ball of radius 1.
    Vector3 InsideUnitSphere();
    // Uniform on the sphere of radius 1.
    Vector3 OnUnitSphere();
    // The next 32 raw bits.
    std::uint32_t NextUInt32();

private:
    std::uint32_t x_ = 0, y_ = 0, z_ = 0, w_ = 0;
};

}  // namespace engine
