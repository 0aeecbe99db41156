#pragma once
// Critical chance and damage of a hit, and their per-frame cache.

#include <cstdint>

namespace quorbit {

struct CriticalStats {
    float Chance = 0;        // percent, 0..100
    float Multiplier = 100;  // percent of the base damage, at least 100

    // A summed chance clamped to 0..100.
    static float ChanceOf(float summedChance);
    // A summed multiplier raised to at least 100, so a critical hit never deals less than the base damage.
    static float MultiplierOf(float summedMultiplier);
};

// The stats of a source, read again only when the engine's frame counter has moved on: every roll of a
// frame uses the same stats, and a change takes effect on the next frame.
class CriticalStatsCache {
public:
    using Source = CriticalStats (*)();

    explicit CriticalStatsCache(Source source) : source_(source) {}

    const CriticalStats& ForFrame();
    // The next ForFrame reads the source.
    void Invalidate() { frame_ = -1; }

private:
    Source source_;
    std::int64_t frame_ = -1;
    CriticalStats stats_;
};

}  // namespace quorbit
