#pragma once
// What the idle stage did during a play, counted from the game's events while the tally lives.

#include <cstdint>

#include "engine/core/Event.h"

namespace quorbit {

class PlayTally {
public:
    PlayTally();

    int StagesCleared() const { return cleared_; }
    int StagesFailed() const { return failed_; }
    int Kills() const { return kills_; }

private:
    int cleared_ = 0;
    int failed_ = 0;
    int kills_ = 0;
    engine::ScopedConnection<std::int32_t, std::int32_t> advanced_;
    engine::ScopedConnection<std::int32_t> failedStage_;
    engine::ScopedConnection<> defeated_;
};

}  // namespace quorbit
