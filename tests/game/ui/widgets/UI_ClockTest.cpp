/*
 * Runs a clock widget against a loopback time backend and checks the text it leaves in its
 * "txtClock" child. Most tests synchronize ServerClock, build the clock with MakeClock, set a
 * target relative to Now() and let seconds pass before reading Shown(). Server time is static
 * state shared by widget and tests, so a clock made before any synchronization starts with dashes
 * and asks for the time itself.
 */
#include "ui/widgets/UI_Clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/ui/UI_Text.h"
#include "online/ServerClock.h"
#include "support/TimeBackendTest.h"

namespace quorbit {
namespace {

constexpr std::int64_t Hour = 3600;

// A clock over its text "txtClock", against the loopback backend's time (22:00:00 UTC).
class UI_ClockTest : public testing_support::TimeBackendTest {
protected:
    // The text child is built before the clock is added, because the clock looks for it at once.
    // With withText false, label stays null and Shown() must not be called.
    UI_Clock& MakeClock(bool withText = true) {
        engine::GameObject& root = engine::GameObject::Create("Clock");
        if (withText) {
            engine::GameObject& child = engine::GameObject::Create("txtClock", &root);
            label = &child.AddComponent<engine::Text>();
            child.AddComponent<halvicorn::UI_Text>();
        }
        return root.AddComponent<UI_Clock>();
    }

    void Synchronize() {
        auto task = ServerClock::SynchronizeAsync(1);
        ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
        ASSERT_TRUE(task.Result());
    }

    static std::int64_t Now() {
        std::int64_t now = 0;
        EXPECT_TRUE(ServerClock::TryGetUnixSeconds(now));
        return now;
    }

    const std::string& Shown() const { return label->GetText(); }

    engine::Text* label = nullptr;
};

TEST_F(UI_ClockTest, WithoutServerTimeItShowsDashesAndAsksOnceUntilTheTimeComes) {
    backend.SetFailure("/v1/time", 503);
    const engine::LogCapture refusals;
    MakeClock();
    EXPECT_EQ(Shown(), "--:--:--");
    // The request comes from the clock itself, as the test has not synchronized; a retry during
    // the next two seconds would raise the count.
    ASSERT_TRUE(RunUntil([&] { return backend.RequestCount("/v1/time") == 1; }));
    Seconds(2);
    EXPECT_EQ(backend.RequestCount("/v1/time"), 1) << "one request while the time stays away";
    // The refused attempt must have ended, or the next synchronisation would join it.
    ASSERT_TRUE(RunUntil([] { return !ServerClock::LastFailure().empty(); }));

    backend.ClearScript();
    // 22:00 plus nine hours is 31:00, which wraps past midnight to 07:00.
    engine::WallClock::SetLocalOffsetSeconds(9 * Hour);
    Synchronize();
    Seconds(0.3);
    EXPECT_EQ(Shown(), "07:00:00") << "local time, from the server's 22:00:00 UTC";
}

TEST_F(UI_ClockTest, ADaysHoursCountdownChangesByTheHourAndCompletesOnce) {
    Synchronize();
    UI_Clock& clock = MakeClock();
    int completions = 0;
    clock.CountdownCompleted().Add([&] { ++completions; });

    // 25 hours is one day and one hour; the spare 30 seconds keep the hour count still during the
    // three-second wait.
    clock.SetCountdownTarget(Now() + 25 * Hour + 30, UIClockCountdownFormat::DaysHours);
    EXPECT_EQ(Shown(), "1D 01H");
    // A marker written behind the clock's back: it survives only if the clock does not write its
    // text.
    label->SetText("untouched");
    Seconds(3);
    EXPECT_EQ(Shown(), "untouched") << "the hour count has not changed, so the text is not written again";

    // Two seconds above the hour, so the four-second wait drops the hour count to 0 with nearly an
    // hour left and no completion.
    clock.SetCountdownTarget(Now() + Hour + 2, UIClockCountdownFormat::DaysHours);
    EXPECT_EQ(Shown(), "0D 01H");
    Seconds(4);
    EXPECT_EQ(Shown(), "0D 00H");
    EXPECT_EQ(completions, 0);

    // The text reads 0D 00H both before and after this target is reached, so only the count shows
    // completion; the wait runs past the target to catch a repeat.
    clock.SetCountdownTarget(Now() + 2, UIClockCountdownFormat::DaysHours);
    Seconds(5);
    EXPECT_EQ(Shown(), "0D 00H");
    EXPECT_EQ(completions, 1) << "once per target";
    // A target equal to now is already reached, so it completes inside this call without waiting.
    clock.SetCountdownTarget(Now(), UIClockCountdownFormat::HoursMinutesSeconds);
    EXPECT_EQ(Shown(), "00:00:00");
    EXPECT_EQ(completions, 2) << "a new target can complete again";
}

TEST_F(UI_ClockTest, AnHoursCountdownTicksEverySecondWithUncappedHours) {
    Synchronize();
    UI_Clock& clock = MakeClock();
    const std::int64_t target = Now() + 25 * Hour + 61;
    clock.SetCountdownTarget(target, UIClockCountdownFormat::HoursMinutesSeconds);
    EXPECT_EQ(Shown(), "25:01:01");
    Seconds(1.01);
    EXPECT_EQ(Shown(), UI_Clock::FormatCountdown(target - Now(), UIClockCountdownFormat::HoursMinutesSeconds));
    EXPECT_EQ(UI_Clock::FormatCountdown(-5, UIClockCountdownFormat::DaysHours), "0D 00H");
}

TEST_F(UI_ClockTest, LosingTheServerTimeShowsDashesAndTheCountdownComesBackWithIt) {
    Synchronize();
    UI_Clock& clock = MakeClock();
    clock.SetCountdownTarget(Now() + 25 * Hour + 30, UIClockCountdownFormat::DaysHours);
    ASSERT_EQ(Shown(), "1D 01H");

    // Drops the shared time under a running clock, which must then ask again on its own, as the
    // test does not synchronize a second time.
    ServerClock::ResetStatics();
    Seconds(0.3);
    EXPECT_EQ(Shown(), "--:--:--");
    ASSERT_TRUE(RunUntil([&] { return ServerClock::IsSynchronized(); }));
    Seconds(0.3);
    EXPECT_EQ(Shown(), "1D 01H") << "the same hour count, shown again after the dashes";
    EXPECT_EQ(backend.RequestCount("/v1/time"), 2) << "the first synchronisation, then the clock's one request";
}

// The authored target is a wall-clock time at a fixed offset; its day is kept within its month.
TEST_F(UI_ClockTest, TheAuthoredTargetIsReadAtItsOffsetAndClampedToARealDate) {
    Synchronize();
    UI_Clock& clock = MakeClock();
    // 2025-12-25 22:00:00 UTC is the server's now; 07:00:05 the next day at +9 is five seconds later.
    clock.SetFields({{"mode", 1},
                     {"targetYear", 2025},
                     {"targetMonth", 12},
                     {"targetDay", 26},
                     {"targetHour", 7},
                     {"targetMinute", 0},
                     {"targetSecond", 5},
                     {"targetUtcOffsetHours", 9}});
    // The authored fields are read when the clock is enabled, so it is switched off and on after
    // they change.
    clock.SetEnabled(false);
    clock.SetEnabled(true);
    EXPECT_EQ(Shown(), "00:00:05") << "a fraction of a second short of five is still five";

    // From 25 December to 28 February is 6 + 31 + 28 = 65 days, and 65 x 24 gives 1560 hours. mode
    // and targetMinute are not set again, so they must still read 1 and 0.
    clock.SetFields({{"targetYear", 2026},
                     {"targetMonth", 2},
                     {"targetDay", 31},
                     {"targetHour", 22},
                     {"targetSecond", 0},
                     {"targetUtcOffsetHours", 0}});
    clock.SetEnabled(false);
    clock.SetEnabled(true);
    EXPECT_EQ(Shown(), "1560:00:00") << "31 February reads as the 28th, 65 days on";
}

TEST_F(UI_ClockTest, WithoutItsTextTheClockSaysWhatIsMissingAndStaysOff) {
    // Capturing starts before the clock is made, because the message is logged while the component
    // is added.
    engine::LogCapture log;
    UI_Clock& clock = MakeClock(false);
    EXPECT_TRUE(log.Contains("[UI_Clock] Required UI_Text 'txtClock' is missing under 'Clock'."));
    EXPECT_FALSE(clock.Enabled());
    clock.SetCountdownTarget(TimeBackendTest::ServerNow, UIClockCountdownFormat::DaysHours);
    Seconds(1);
    EXPECT_EQ(log.Messages().size(), 1U) << "nothing else to do without a text";
}

}  // namespace
}  // namespace quorbit
