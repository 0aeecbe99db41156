#pragma once
// Grows with every change of a target's positions or combat radius and of a hit shape's extent, so a cache
// of where the targets' shapes reach can tell that nothing moved since it was taken. Main thread only.

#include <cstdint>

namespace quorbit {

class CombatGeometryRevision {
public:
    CombatGeometryRevision() = delete;

    static std::uint64_t Current() { return value_; }
    static void Advance() { ++value_; }

private:
    static inline std::uint64_t value_ = 0;
};

}  // namespace quorbit
