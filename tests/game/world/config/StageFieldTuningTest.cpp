/*
 * Checks that the static tuning getters return what the current stage asset stores, including
 * values whose stored key differs from the getter's name. Tests install an asset with
 * UseStageConfig first and read afterwards, since a getter looks at the asset at the time of the
 * call. Some values are worked out from stored ones, such as a view count or a speed limit, and a
 * faulty asset makes a getter throw.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/stage/StageConfigTest.h"
#include "world/config/StageFieldTuning.h"

namespace quorbit {
namespace {

using StageFieldTuningTest = StageConfigTest;

// Values whose tuning name differs from the stored one, and a plain one per section.
struct TuningCase {
    const char* section;
    const char* key;
    // A function and not a value, because the read has to happen after the loop has installed the
    // asset for this row.
    std::function<float()> read;
};

TEST_F(StageFieldTuningTest, ValuesComeFromTheirStoredFields) {
    const TuningCase cases[] = {
        {"_layout", "_diagonalTargetSize", [] { return StageFieldTuning::DiagonalTargetSize(); }},
        {"_camera", "_size", [] { return StageFieldTuning::CameraSize(); }},
        {"_camera", "_forwardOffset", [] { return StageFieldTuning::CameraForwardOffset(); }},
        {"_camera", "_smoothTime", [] { return StageFieldTuning::CameraSmoothTime(); }},
        {"_camera", "_maxSpeed", [] { return StageFieldTuning::CameraMaxSpeed(); }},
        {"_camera", "_airShooterFov", [] { return StageFieldTuning::AirShooterCameraFov(); }},
        {"_camera", "_airShooterDistance", [] { return StageFieldTuning::AirShooterCameraDistance(); }},
        {"_camera", "_airShooterMinDistance", [] { return StageFieldTuning::AirShooterCameraMinDistance(); }},
        {"_camera", "_airShooterMaxDistance", [] { return StageFieldTuning::AirShooterCameraMaxDistance(); }},
        {"_camera", "_combatTargetLeadReleaseDelay", [] { return StageFieldTuning::CombatTargetLeadReleaseDelay(); }},
        {"_flow", "_clearPause", [] { return StageFieldTuning::StageClearPause(); }},
        {"_flow", "_clearExitDistance", [] { return StageFieldTuning::StageClearExitDistance(); }},
        {"_flow", "_clearExitDuration", [] { return StageFieldTuning::StageClearExitDuration(); }},
        {"_airShooter", "_lineWidth", [] { return StageFieldTuning::AirShooterLineWidth(); }},
        {"_airShooter", "_targetColumnSpacing", [] { return StageFieldTuning::AirShooterTargetColumnSpacing(); }},
        {"_airShooter", "_bossChaseStrafeBaseSpeed", [] { return StageFieldTuning::BossChaseStrafeBaseSpeed(); }},
    };
    for (const TuningCase& c : cases) {
        // The section under test appears twice in this text, first empty and then with its key.
        // The test relies on the parser letting the later one replace the earlier.
        UseStageConfig(std::string(R"({"_layout": {}, "_camera": {}, "_flow": {}, "_pool": {}, "_airShooter": {},
            "_visual": {}, ")") +
                       c.section + R"(": {")" + c.key + R"(": 0.625}})");
        EXPECT_FLOAT_EQ(c.read(), 0.625f) << c.section << "." << c.key;
    }
}

TEST_F(StageFieldTuningTest, PoolAndVisualValues) {
    UseStageConfig(R"({"_layout": {}, "_camera": {}, "_flow": {}, "_airShooter": {},
        "_pool": {"_baseTargetViewPoolSize": 10, "_targetViewPoolExtra": 3},
        "_visual": {"_diagonalRightDirection": {"x": 0, "y": 0, "z": 0}, "_playerBoostColor": {"r": 0.5}}})");
    EXPECT_EQ(StageFieldTuning::BaseTargetViewPoolSize(), 10);
    // The base size plus the extra: 10 + 3.
    EXPECT_EQ(StageFieldTuning::MaxActiveTargetViewCount(), 13);
    // A zero vector has no direction to normalise, so it is returned as zero.
    EXPECT_EQ(StageFieldTuning::DiagonalRightDirection(), engine::Vector3::Zero());
    // The asset stores just the red part, so green, blue and alpha are the defaults.
    EXPECT_EQ(StageFieldTuning::PlayerBoostColor(), (engine::Color{0.5f, 0.85f, 0.3f, 1}));
    EXPECT_EQ(StageFieldTuning::PlayerColor(), engine::Color::White());
}

TEST_F(StageFieldTuningTest, AutoMaxSpeedTakesTheCatchUpSpeedOverTheEngineMultiplier) {
    struct Case {
        bool catchUp;
        float multiplier;
        float expected;
    };
    // Without catching up the limit is 1.55 whatever the multiplier. With it, the limit is 8 over
    // the multiplier, so 2 gives 4. Multipliers below 0.01 count as 0.01, which keeps the division
    // finite for 0 and positive for -1: 8 / 0.01 = 800.
    for (const Case c : {Case{false, 1, 1.55f}, Case{false, 3, 1.55f}, Case{true, 1, 8}, Case{true, 2, 4},
                         Case{true, 0, 800}, Case{true, 0.005f, 800}, Case{true, -1, 800}})
        EXPECT_FLOAT_EQ(StageFieldTuning::AirShooterAutoMaxSpeed(c.catchUp, c.multiplier), c.expected)
            << c.catchUp << " " << c.multiplier;
}

TEST_F(StageFieldTuningTest, ReadsSeeTheErrorsOfTheAsset) {
    UseStageConfig(R"({"_layout": {}})");
    // The asset has the section this getter reads but lacks the others, and that is enough to make
    // the read fail.
    EXPECT_THROW(StageFieldTuning::StepDistance(), std::logic_error);
}

}  // namespace
}  // namespace quorbit
