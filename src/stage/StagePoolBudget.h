#pragma once
// The object-pool budgets of a stage and the prewarm that fills the pools before it is played, spread
// over frames so that nothing is created during play.
#include <optional>
#include <string>
#include <vector>

#include "projectiles/ProjectilePoolPrewarmer.h"

namespace quorbit {

// The prewarm of one stage, stepped once a frame.
class StagePrewarm {
public:
    StagePrewarm(int targetCount, bool hasBoss) : targetCount_(targetCount), hasBoss_(hasBoss) {}

    // One frame's share: the first step sets the budgets. False once every pool is filled.
    bool Step();

private:
    // A pool filled to a count; the empty key stands for the projectiles' prewarm.
    struct Fill {
        std::string Key;
        int Count;
        int PerFrame;
    };
    void Begin();
    // False once the pool is full or refuses creations.
    static bool StepFill(const Fill& fill);

    int targetCount_;
    bool hasBoss_;
    bool begun_ = false;
    std::vector<Fill> fills_;
    std::optional<ProjectilePoolPrewarmer::Steps> projectiles_;
    std::size_t next_ = 0;
};

class StagePoolBudget {
public:
    StagePoolBudget() = delete;
    static constexpr int StagePrewarmPerFrame = 8;
    static constexpr int ProjectilePrewarmPerFrame = 6;
    // Extra projectile budget beyond the weapons' share, spread over their keys.
    static constexpr int ProjectileExtraBudget = 96;

    static StagePrewarm PrewarmAsync(int targetCount, bool hasBoss) { return {targetCount, hasBoss}; }
};

}  // namespace quorbit
