/*
 * Limits summed critical values and caches a source's stats by frame number.
 */
#include "world/combat/CriticalStats.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace quorbit {

float CriticalStats::ChanceOf(float summedChance) { return std::clamp(summedChance, 0.0f, 100.0f); }

float CriticalStats::MultiplierOf(float summedMultiplier) { return std::max(100.0f, summedMultiplier); }

const CriticalStats& CriticalStatsCache::ForFrame() {
    const std::int64_t frame = engine::Time::FrameCount();
    // Any different frame number triggers a read, a lower one included, so a restarted counter
    // does not keep old stats.
    if (frame != frame_) {
        frame_ = frame;
        stats_ = source_();
    }
    return stats_;
}

}  // namespace quorbit
