// The intro's authored tuning: defaults, the clamps on what is read, the day lookup and the camera zoom.
#include <stdexcept>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/resources/JsonRecordLoader.h"
#include "core/resources/ResourceManager.h"
#include "engine/resources/Resources.h"
#include "modes/weeklyboss/WeeklyBossIntroProfile.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

using nlohmann::json;

// Near-exact comparison is enough because these vectors are read or clamped, not computed through
// a curve.
void ExpectVector(engine::Vector2 actual, engine::Vector2 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
}

TEST(WeeklyBossIntroProfile, MissingFieldsKeepTheDefaults) {
    // A profile without any days still parses; the gap only surfaces when a day is looked up.
    const auto profile = WeeklyBossIntroProfile::FromJson(json::object());
    EXPECT_FLOAT_EQ(profile.CameraStartZoomScale(), 1.6f);
    EXPECT_FLOAT_EQ(profile.CameraZoomDuration(), 0.45f);
    EXPECT_FLOAT_EQ(profile.HoldDuration(), 0.2f);

    const auto day = WeeklyBossIntroDaySettings::FromJson(json::object());
    EXPECT_EQ(day.Style(), WeeklyBossIntroStyle::CoreMaterialize);
    ExpectVector(day.StartOffsetCells(), {0, 0});
    ExpectVector(day.StartScale(), {0.08f, 0.08f});
    ExpectVector(day.OvershootScale(), {1.08f, 1.08f});
    EXPECT_FLOAT_EQ(day.StartRotation(), 0);
    EXPECT_FLOAT_EQ(day.IntroSpinDegrees(), 0);
    EXPECT_FLOAT_EQ(day.RevealDuration(), 0.65f);
    EXPECT_FLOAT_EQ(day.SettleDuration(), 0.18f);
}

// The first case falls below all three lower limits: the zoom scale rises to 1, the zoom duration
// to 0.01 and the hold to 0. The second caps a zoom scale of 3 at 2 and leaves the other two
// values alone. A hold may be zero, whereas the zoom duration stays positive because elapsed time
// is measured against it.
TEST(WeeklyBossIntroProfile, ReadsClampWhatWasAuthored) {
    struct Case {
        float startZoom, zoomDuration, hold;
        float expectedZoom, expectedZoomDuration, expectedHold;
    };
    for (const Case& c : {Case{0.5f, 0, -1, 1, 0.01f, 0}, Case{3, 2, 0.5f, 2, 2, 0.5f}}) {
        const auto profile = WeeklyBossIntroProfile::FromJson({{"_cameraStartZoomScale", c.startZoom},
                                                               {"_cameraZoomDuration", c.zoomDuration},
                                                               {"_holdDuration", c.hold}});
        EXPECT_FLOAT_EQ(profile.CameraStartZoomScale(), c.expectedZoom);
        EXPECT_FLOAT_EQ(profile.CameraZoomDuration(), c.expectedZoomDuration);
        EXPECT_FLOAT_EQ(profile.HoldDuration(), c.expectedHold);
    }

    const auto day = WeeklyBossIntroDaySettings::FromJson({{"_startScale", {{"x", -1}, {"y", 0.5}}},
                                                           {"_overshootScale", {{"x", 0}, {"y", 2}}},
                                                           {"_revealDuration", 0},
                                                           {"_settleDuration", -3}});
    // Clamping works per component, so the valid y values survive beside a bad x. A start scale
    // may be 0, but an overshoot scale stops at 0.01.
    ExpectVector(day.StartScale(), {0, 0.5f});
    ExpectVector(day.OvershootScale(), {0.01f, 2});
    EXPECT_FLOAT_EQ(day.RevealDuration(), 0.01f);
    EXPECT_FLOAT_EQ(day.SettleDuration(), 0.01f);
}

TEST(WeeklyBossIntroProfile, ForTakesTheFirstEntryOfTheDayAndNamesADayWithout) {
    // Tuesday appears twice, with styles 4 and 1. The lookup must return the first, so a later
    // duplicate has no effect.
    const auto profile = WeeklyBossIntroProfile::FromJson(
        {{"_days",
          json::array({{{"_day", 2}, {"_style", 4}}, {{"_day", 5}, {"_style", 6}}, {{"_day", 2}, {"_style", 1}}})}});
    EXPECT_EQ(profile.For(WeeklyBossTowerDay::Tuesday).Style(), WeeklyBossIntroStyle::Dive);
    EXPECT_EQ(profile.For(WeeklyBossTowerDay::Friday).Style(), WeeklyBossIntroStyle::HeavyDrop);
    // The message is checked as well as the type, which EXPECT_THROW alone would not do. It must
    // name the day that was asked for.
    try {
        profile.For(WeeklyBossTowerDay::Sunday);
        // Reached only if the lookup returned. FAIL leaves the test without raising a logic_error,
        // so the handler below cannot hide it.
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Weekly boss intro profile is missing Sunday settings.");
    }
}

// The intro starts at the size the arena's build leaves (the size before the zoom-out times the start zoom
// scale) and eases to the battle size.
TEST(WeeklyBossIntroProfile, TheCameraZoomsFromTheStartSizeToTheBattleSize) {
    // The 0.4 s duration makes the sampled times simple fractions of the zoom: 0.1 is a quarter
    // and 0.2 is half.
    const auto profile =
        WeeklyBossIntroProfile::FromJson({{"_cameraStartZoomScale", 1.5}, {"_cameraZoomDuration", 0.4}});
    // 8 x 1.5 = 12, which is also the zoom's value at time 0, so the first frame does not jump.
    EXPECT_FLOAT_EQ(profile.StartCameraSize(8), 12);
    EXPECT_FLOAT_EQ(profile.CameraSizeAt(8, 16, 0), 12);
    // Smoothstep at a quarter is 0.25^2 x (3 - 2 x 0.25) = 0.15625, so the size is 12.625. A
    // linear zoom would already be at 13.
    EXPECT_FLOAT_EQ(profile.CameraSizeAt(8, 16, 0.1f), 12 + 4 * 0.15625f);
    EXPECT_FLOAT_EQ(profile.CameraSizeAt(8, 16, 0.2f), 14);
    EXPECT_FLOAT_EQ(profile.CameraSizeAt(8, 16, 0.4f), 16);
    // Long after the end the size stays at the battle size.
    EXPECT_FLOAT_EQ(profile.CameraSizeAt(8, 16, 5), 16);
}

// Loads the real asset through the resource manager, while the tests above build their profiles
// from JSON in memory.
class WeeklyBossShippedIntroProfileTest : public testing_support::EngineTest {};

// The asset the arena's template names: every day has its entry, each day its own style.
TEST_F(WeeklyBossShippedIntroProfileTest, EveryDayHasItsEntry) {
    // The root has to be set before the load, since the asset is requested by a path relative to
    // it.
    engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    const auto profile =
        ResourceManager::GetShared<WeeklyBossIntroProfile>("Content/WeeklyBoss/WeeklyBossIntroProfile");
    // Fatal because the loop dereferences the profile.
    ASSERT_NE(profile, nullptr);
    using Style = WeeklyBossIntroStyle;
    // Ordered Monday to Sunday and indexed by day - 1, so the entries must stay in weekday order.
    const Style styles[] = {Style::CoreMaterialize, Style::WingDeploy, Style::SpearDrop, Style::CrescentSweep,
                            Style::Dive,            Style::RingSpin,   Style::HeavyDrop};
    for (int day = 1; day <= 7; ++day) {
        // A day without an entry throws here and fails the test. Comparing the day number
        // afterwards confirms that the lookup returned the entry belonging to that day.
        const WeeklyBossIntroDaySettings& settings = profile->For(static_cast<WeeklyBossTowerDay>(day));
        EXPECT_EQ(static_cast<int>(settings.Day()), day);
        EXPECT_EQ(settings.Style(), styles[day - 1]) << day;
    }
}

}  // namespace
}  // namespace quorbit
