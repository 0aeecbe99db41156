#pragma once
// The catch-up after a training: the idle stage runs at double speed until the player is back at the
// stage where they trained. The target lives in PlayerData.PermanentUnlocks under TargetStageKey and stays
// after the catch-up ends; the next training overwrites it. Main thread only.

#include <string_view>

namespace quorbit {

class TimeX2Boost {
public:
    static constexpr std::string_view TargetStageKey = "System:TimeX2TargetStage";
    static constexpr float ActiveMultiplier = 2;
    // The player's movement speed while catching up on the idle stage.
    static constexpr float CatchUpPlayerMoveSpeed = 8;

    TimeX2Boost() = delete;

    // The stored target; 0 when absent or negative.
    static int TargetStage();
    // The target is at least 2 and the current stage below it.
    static bool IsActive();
    // ActiveMultiplier while active, else 1.
    static float GameplaySpeedMultiplier();
    // Active, and the content controller runs the idle stage.
    static bool IsIdleCatchUpActive();
    // Raises the target to the stage, never lowering it, and asks for a deferred save when it changed; a
    // target below 2 removes the key.
    static void BeginCatchUp(int targetStage);
};

}  // namespace quorbit
