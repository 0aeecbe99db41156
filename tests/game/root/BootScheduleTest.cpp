/*
 * Pins down the start-up order of the game by comparing the globally registered boot steps with
 * two tables written out by hand. The first table holds what the steps declare, the second the
 * sequence that the runner gets once background steps are split into a start and an await. A step
 * that is added, removed or moved therefore needs a change in both tables.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/boot/Boot.h"
#include "framework/boot/BootSchedule.h"
#include "framework/boot/BootStepRegistry.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

// One step's expected declaration. The step starts at its order; an awaitOrder other than kInLine
// makes it a background step that is waited for later.
struct Declared {
    std::string name;
    std::int32_t order;
    std::int32_t awaitOrder;
    bool stopOnFailure;
};

constexpr std::int32_t kInLine = halvicorn::BootStepAttribute::NoAwaitOrder;

// The game's whole start-up, in discovery order.
const std::vector<Declared> kSteps = {
    {"quorbit::LoadingOverlayBootStep", -10000, kInLine, false},
    {"quorbit::LocalizationLocaleBootStep", -9500, kInLine, false},
    {"quorbit::ServerTimeBootStep", -9000, 38, false},
    {"quorbit::PlatformBootStep", 0, kInLine, false},
    {"quorbit::MobileBackendBootStep", 1, kInLine, false},
    {"quorbit::MobileBackendFeaturesBootStep", 2, kInLine, false},
    {"quorbit::ForceUpdateBootStep", 3, kInLine, true},
    {"quorbit::ScenesBootStep", 5, kInLine, false},
    {"quorbit::SocialBootStep", 6, kInLine, false},
    {"quorbit::PlatformAccountLinkBootStep", 7, kInLine, false},
    {"quorbit::CloudSaveBootStep", 8, 29, false},
    {"quorbit::AnalyticsServiceBootStep", 12, kInLine, false},
    {"quorbit::AttributionBootStep", 13, kInLine, false},
    {"quorbit::GameDataBootStep", 15, kInLine, true},
    {"quorbit::IAPBootStep", 16, 41, false},
    {"quorbit::AdMediationBootStep", 20, kInLine, false},
    {"quorbit::SaveBootStep", 30, kInLine, true},
    {"quorbit::LeaderboardDeviceIdentityBootStep", 31, kInLine, true},
    {"quorbit::AnalyticsEventBootStep", 36, kInLine, false},
    {"quorbit::ChallengeProgressResetBootStep", 39, kInLine, false},
    {"quorbit::PlayerBootStep", 40, kInLine, false},
    {"quorbit::AchievementBootStep", 41, kInLine, false},
    {"quorbit::IAPEntitlementApplyBootStep", 42, kInLine, false},
    {"quorbit::AdEntitlementBootStep", 45, kInLine, false},
    {"quorbit::EnterFirstSceneBootStep", 1000, kInLine, false},
};

// The entries the runner walks, as "name" for an in-line step, "name start" and "name await" for a
// background one.
const std::vector<std::string> kEntries = {
    "LoadingOverlayBootStep",
    "LocalizationLocaleBootStep",
    "ServerTimeBootStep start",
    "PlatformBootStep",
    "MobileBackendBootStep",
    "MobileBackendFeaturesBootStep",
    "ForceUpdateBootStep",
    "ScenesBootStep",
    "SocialBootStep",
    "PlatformAccountLinkBootStep",
    "CloudSaveBootStep start",
    "AnalyticsServiceBootStep",
    "AttributionBootStep",
    "GameDataBootStep",
    "IAPBootStep start",
    "AdMediationBootStep",
    "CloudSaveBootStep await",
    "SaveBootStep",
    "LeaderboardDeviceIdentityBootStep",
    "AnalyticsEventBootStep",
    "ServerTimeBootStep await",
    "ChallengeProgressResetBootStep",
    "PlayerBootStep",
    "IAPBootStep await",
    "AchievementBootStep",
    "IAPEntitlementApplyBootStep",
    "AdEntitlementBootStep",
    "EnterFirstSceneBootStep",
};

class BootScheduleTest : public testing_support::EngineTest {};

TEST_F(BootScheduleTest, DiscoversEveryStepInOrderWithItsDeclaration) {
    const auto discovered = halvicorn::Boot::DiscoverSteps();
    std::vector<std::pair<std::int32_t, std::string>> expected;
    for (const Declared& step : kSteps) expected.emplace_back(step.order, step.name);
    // Compares whole lists, so an extra, missing or misplaced step fails here as well as a wrong
    // order number.
    EXPECT_EQ(discovered, expected);

    for (const auto& definition : halvicorn::DiscoverDefinitions(halvicorn::BootStepRegistry::Global())) {
        // Matched by full name, not by position, so that a step out of place doesn't cause false
        // mismatches in its neighbours' settings. A step without a row gives null.
        const auto* declared = [&]() -> const Declared* {
            for (const Declared& step : kSteps)
                if (step.name == definition.Type->fullName) return &step;
            return nullptr;
        }();
        ASSERT_NE(declared, nullptr) << definition.Type->fullName;
        EXPECT_EQ(definition.AwaitOrder, declared->awaitOrder) << declared->name;
        EXPECT_EQ(definition.StopOnFailure, declared->stopOnFailure) << declared->name;
    }
}

TEST_F(BootScheduleTest, BackgroundStepsAreAwaitedBeforeTheInLineStepsOfTheirAwaitOrder) {
    // A background step gives two entries, so the 25 steps with 3 in the background make 28.
    // CloudSaveBootStep starts at 8 and is awaited at 29, which falls between the steps of order
    // 20 and 30. IAPBootStep is awaited at 41, the order of AchievementBootStep, and the await
    // goes first.
    const auto schedule =
        halvicorn::BuildSchedule(halvicorn::DiscoverDefinitions(halvicorn::BootStepRegistry::Global()));
    std::vector<std::string> entries;
    for (const auto& entry : schedule.entries) {
        const char* kind = entry.Kind == halvicorn::EntryKind::Start   ? " start"
                           : entry.Kind == halvicorn::EntryKind::Await ? " await"
                                                                       : "";
        // Name gives the step without its namespace, unlike the full names in kSteps.
        entries.push_back(entry.Step->Name() + kind);
    }
    EXPECT_EQ(entries, kEntries);
}

}  // namespace
}  // namespace quorbit
