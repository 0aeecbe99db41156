#pragma once
// How a weekly boss emerges during its intro; picks the intro's easing and alpha flicker. Stored as its number.

namespace quorbit {

enum class WeeklyBossIntroStyle {
    CoreMaterialize = 0,
    WingDeploy = 1,
    SpearDrop = 2,
    CrescentSweep = 3,
    Dive = 4,
    RingSpin = 5,
    HeavyDrop = 6,
};

}  // namespace quorbit
