#pragma once
// The object-pool budgets of a stage and the prewarm that fills the pools before it is played, spread
// over frames so that nothing is created during play.
#include <string>
#include <vector>

namespace quorbit {

// The prewarm of one stage, stepped once a frame.
class StagePrewarm {
public:
    StagePrewarm(int targetCount, bool hasBoss) : targetCount_(targetCount), hasBoss_(hasBoss) {}

    // One frame's share: the first step sets the budgets. False once every pool is filled.
    bool Step();

private:
    struct Fill {
        std::string Key;
        int Count;
        int PerFrame;
    };
    void Begin();

    int targetCount_;
    bool hasBoss_;
    bool begun_ = false;
    std::vector<Fill> fills_;
    std::size_t next_ = 0;
};

class StagePoolBudget {
public:
    StagePoolBudget() = delete;
    static constexpr int StagePrewarmPerFrame = 8;
    static constexpr int ProjectilePrewarmPerFrame = 6;
    // Extra projectiles prewarmed beyond the weapons' share.
    static constexpr int ProjectileExtraBudget = 96;

    static StagePrewarm PrewarmAsync(int targetCount, bool hasBoss) { return {targetCount, hasBoss}; }
};

}  // namespace quorbit
