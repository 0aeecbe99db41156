#pragma once
// Tests of the procedural target layout: the stage tuning at its defaults (target size 0.9, step 1.2,
// circle radius 11, 10 targets per diagonal line, 20 lines) and an upward stage without jitter, row offset
// or a separation that would move neighbours 0.75 apart.

#include <string>

#include "engine/math/Vector.h"
#include "game/stage/StageConfigTest.h"
#include "world/formations/StageTargetLayout.h"

namespace quorbit {

class StageTargetLayoutTest : public StageConfigTest {
protected:
    static StageTargetLayoutConfig UpwardStage(StageFieldLayout layout, int targetCount) {
        return {.Direction = StageDirection::Up,
                .Layout = layout,
                .TargetCount = targetCount,
                .Stage = 1,
                .GridColumns = 5,
                .TargetXSpacing = 1.05f,
                .TargetYSpacing = 0.75f,
                .TargetMinSeparation = 0.1f,
                .TargetFirstInset = 9.5f,
                .TargetZoneOverlap = 1};
    }

    // A tuning whose layout section holds the given members (e.g. R"("_stepDistance": 0)"), all else default.
    void UseLayoutTuning(const std::string& members) {
        UseStageConfig(R"({"_layout": {)" + members +
                       R"(}, "_camera": {}, "_flow": {}, "_pool": {}, "_airShooter": {}, "_visual": {}})");
    }

    // A floor along the upward path, far larger than any test's targets, so it constrains nothing.
    static MapFloorArea WideFloor() { return MapFloorArea({}, {0, 1, 0}, {-1, 0, 0}, 50, 50, 50, 50); }

    float AlongOf(engine::Vector3 p) const {
        return engine::Vector3::Dot(p - layout_.StartPosition(), layout_.PathDirection());
    }
    float AcrossOf(engine::Vector3 p) const {
        return engine::Vector3::Dot(p - layout_.StartPosition(), layout_.PathRight());
    }

    StageTargetLayout layout_;
};

}  // namespace quorbit
