/*
 * Checks which daily states refresh on a reset, in what order and how often. The tests hang labels
 * on events, and the labels land in one shared journal together with the saves, so a test can
 * compare the whole sequence or count the resets in it. Shop and red dots take part once
 * InstallServiceRoot has run. The monitor tests move the fake server clock and then let frames or
 * seconds pass, since the monitor acts during those and not when the clock is set.
 */
#include "progression/DailyReset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/reddot/RedDotManager.h"
#include "core/reddot/ServiceRootRedDot.h"
#include "core/save/ProcessPlayerData.h"
#include "core/shop/ServiceRootShop.h"
#include "core/shop/ShopManager.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "game/progression/DailyTest.h"
#include "progression/Attendance.h"
#include "progression/DailyResetMonitor.h"
#include "progression/ModeProgress.h"
#include "progression/SeasonPass.h"

namespace quorbit {
namespace {

class DailyResetTest : public testing_support::DailyTest {
protected:
    void SetUp() override {
        DailyTest::SetUp();
        SetDay(0);
        Record(DailyReset::Changed(), "daily reset");
    }

    // The service root's shop and red dots, as the root installs them once initialised.
    void InstallServiceRoot() {
        ServiceRootShop::Set(&shop_);
        ServiceRootRedDot::Set(&redDots_);
    }

    int Resets() const { return static_cast<int>(std::count(journal_.begin(), journal_.end(), "daily reset")); }

    ShopManager shop_;
    RedDotManager redDots_;
};

// The shop and the season pass each empty their state of the day before (and save) before anything after
// them refreshes.
TEST_F(DailyResetTest, TheResetRefreshesEveryDailyStateInOrder) {
    InstallServiceRoot();
    // The stored date is one day behind the clock of SetDay(0), 2026-12-26, so the shop has a date
    // to roll forward. The later check for 20261226 shows that it did.
    ProcessPlayerData().ShopFreeDate.SetValue(std::string("20261225"));
    Record(shop_.Changed(), "shop");
    ModeProgress::Install({.refreshDailyEntryCounts = [this] { journal_.push_back("mode entries"); }});
    Record(SeasonPass::Changed(), "season pass");
    Record(Attendance::Changed(), "attendance");
    Record(redDots_.Changed(), "red dots");

    DailyReset::ApplyDailyReset();
    EXPECT_EQ(journal_, (std::vector<std::string>{"save", "shop", "mode entries", "save", "season pass", "attendance",
                                                  "red dots", "daily reset"}));
    EXPECT_EQ(ProcessPlayerData().ShopFreeDate.Value(), "20261226");
}

TEST_F(DailyResetTest, WithoutTheServiceRootOnlyTheRootlessStatesRefresh) {
    Record(Attendance::Changed(), "attendance");
    DailyReset::ApplyDailyReset();
    // The shop is not installed here, so one save remains of the two in the full order.
    EXPECT_EQ(journal_, (std::vector<std::string>{"save", "attendance", "daily reset"}));
}

TEST_F(DailyResetTest, TheMonitorAppliesOnceAtTheFirstCheckWithServerTimeAndTheRoot) {
    // An empty clock stands for server time that is not known yet. The monitor has to ask for a
    // synchronisation and hold the reset back.
    clock_->now.reset();
    DailyReset::InstallMonitor();
    Seconds(3);
    EXPECT_EQ(Resets(), 0);
    EXPECT_GT(clock_->synchronizeRequests, 0);

    // Time alone is not enough: the service root is still absent, so the count has to stay at
    // zero.
    SetDay(0);
    Seconds(3);
    EXPECT_EQ(Resets(), 0);

    InstallServiceRoot();
    // Slightly more than a second, so that a check made once a second falls inside the wait.
    Seconds(1.05);
    EXPECT_EQ(Resets(), 1);
    Seconds(10);
    EXPECT_EQ(Resets(), 1);
}

// Scaled time is frozen; the monitor runs on unscaled time.
TEST_F(DailyResetTest, CrossingMidnightResetsOnceWithinASecondEvenWhilePaused) {
    InstallServiceRoot();
    DailyReset::InstallMonitor();
    // This is 23:59:59 of the first day. The first frame applies that day's reset, so a second one
    // can come from the change of date alone.
    clock_->now = FirstMidnight + 86400 - 1;
    Frame();
    ASSERT_EQ(Resets(), 1);
    engine::Time::SetTimeScale(0);

    // Exactly 00:00:00 of the next day, the earliest instant that has to count as new.
    clock_->now = FirstMidnight + 86400;
    Seconds(1.05);
    EXPECT_EQ(Resets(), 2);
    Seconds(5);
    EXPECT_EQ(Resets(), 2);
}

TEST_F(DailyResetTest, OnlyOneMonitorLives) {
    DailyReset::InstallMonitor();
    DailyResetMonitor* monitor = DailyResetMonitor::Instance();
    ASSERT_NE(monitor, nullptr);
    EXPECT_TRUE(monitor->GetGameObject().IsPersistent());
    EXPECT_EQ(monitor->GetGameObject().Name(), "@DailyResetMonitor");
    DailyReset::InstallMonitor();
    EXPECT_EQ(DailyResetMonitor::Instance(), monitor);

    // A monitor added by hand has to give way: its whole object disappears, the first one stays
    // the instance, and the frame yields one reset instead of two.
    engine::GameObject& second = engine::GameObject::Create("second");
    second.AddComponent<DailyResetMonitor>();
    InstallServiceRoot();
    Frame();
    EXPECT_EQ(engine::GameObject::Find("second"), nullptr);
    EXPECT_EQ(DailyResetMonitor::Instance(), monitor);
    EXPECT_EQ(Resets(), 1);

    // The instance must be cleared with its object, or later callers would hold a dead pointer.
    engine::SceneGraph::Destroy(&monitor->GetGameObject());
    Frame();
    EXPECT_EQ(DailyResetMonitor::Instance(), nullptr);
}

}  // namespace
}  // namespace quorbit
