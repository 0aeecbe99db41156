#pragma once
// The target services in use: the game's unless a test installed its own. The game's read the formula
// design data and pay through Rewards. Least form until the content patterns, the milky-way design, the
// invasion session and the season pass land: no content but the idle stage has formation waves, no boss
// chases, milky-way reads raise "Missing required MilkyWay design.", and kills are not reported. Main
// thread only.

#include <memory>

#include "field/spawning/IStageTargetServices.h"

namespace quorbit {

class StageTargetServices {
public:
    StageTargetServices() = delete;

    static IStageTargetServices& Current();
    // None puts the game's back.
    static void Install(std::shared_ptr<IStageTargetServices> services);

    // The game's.
    static void ResetStatics();
};

}  // namespace quorbit
