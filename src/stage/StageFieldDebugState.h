#pragma once
// What the player of a stage field is doing, for the debug overlay and the state log: the current
// target, a label, the stand range and the target core's alive counts. With logging on, a line is
// written whenever the hashed state changes (distances and ranges in tenths).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include "engine/math/Vector.h"

namespace quorbit {

class TargetModel;

class StageFieldDebugState {
public:
    struct Report {
        int Stage = 1;
        std::optional<engine::Vector3> PlayerPosition;  // none without a player
        TargetModel* Target = nullptr;
        float StandRange = 0;
        bool Moving = false;
        std::string_view State;
        int AliveTargets = 0;
        int AliveWithoutView = 0;
    };

    void Update(const Report& report, bool logChanges);

    // None when it broke or is gone.
    TargetModel* Target() const;
    const std::string& PlayerState() const { return playerState_; }
    float TargetDistance() const { return targetDistance_; }
    float StandRange() const { return standRange_; }
    int AliveTargets() const { return aliveTargets_; }
    int AliveWithoutView() const { return aliveWithoutView_; }
    bool Moving() const { return moving_; }

private:
    std::int32_t StateHash(int stage) const;
    void Log(const Report& report) const;

    std::weak_ptr<TargetModel> target_;
    std::string playerState_ = "Not Started";
    float targetDistance_ = 0;
    float standRange_ = 0;
    int aliveTargets_ = 0;
    int aliveWithoutView_ = 0;
    bool moving_ = false;
    std::int32_t lastStateHash_ = 0;
};

}  // namespace quorbit
