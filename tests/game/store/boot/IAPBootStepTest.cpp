/*
 * Runs the boot step that sets up the in-app store against a table supplied by the test and on
 * simulated time, and checks when its task completes. The tests start RunAsync, advance time with
 * Seconds and then read the static IAP hub, so a table has to be loaded before the step runs.
 * Three ends of the wait are covered: initialisation, a reported failure, and a five-second limit
 * that logs a warning but still completes the task. The hub's state is static, so scenarios
 * sharing a test reset the engine's statics in between.
 */
#include "store/boot/IAPBootStep.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/GameData.h"
#include "core/data/LocalGameDataSource.h"
#include "core/data/rows/IAPRow.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "framework/iap/IAP.h"
#include "support/AssetFolder.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

using halvicorn::IAP;
using halvicorn::IAPProductType;

// Must stay in step with the text the boot step logs. If the two drift apart, the checks for a
// count of 0 still pass but no longer prove anything.
constexpr const char* kTimeoutWarning =
    "[IAP] Store initialization is still pending after 5000ms. Boot continues and the provider keeps its bounded "
    "retry flow in the background.";

class IAPBootStepTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets_.Use();
        GameData::SetSource(std::make_shared<LocalGameDataSource>());
    }
    // The CSV has to be in the folder before Load, which reads it through the source installed in
    // SetUp.
    void LoadStoreTable(const std::string& csv) {
        assets_.Set("Data/IAP", csv);
        GameData::Load<IAPRow>("IAP");
    }

    testing_support::AssetFolder assets_;
    engine::LogCapture log_;
    IAPBootStep step_;
};

TEST_F(IAPBootStepTest, InstallsTheStoreOverTheTableAndWaitsForItsInitialisation) {
    // Three rows leave Placement blank and still become products. The type "Bundle" matches no
    // known product type, and its row is expected to fall back to Consumable instead of being
    // dropped.
    LoadStoreTable(
        "Placement,ProductId,Contents,ProductType\n"
        "Shop,vr_star_240,240 Stars,Consumable\n"
        ",vr_ad_remove,No ads,NonConsumable\n"
        ",vr_pass,Pass,Subscription\n"
        ",vr_odd,Odd,Bundle\n");
    auto task = step_.RunAsync();
    ASSERT_NE(IAP::Provider(), nullptr);
    EXPECT_FALSE(task.IsCompleted()) << "the store has not initialised yet";

    Seconds(0.5);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(IAP::IsInitialized());
    struct Expected {
        const char* sku;
        IAPProductType type;
        const char* title;
    };
    const Expected expected[] = {
        {"vr_star_240", IAPProductType::Consumable, "240 Stars"},
        {"vr_ad_remove", IAPProductType::NonConsumable, "No ads"},
        {"vr_pass", IAPProductType::Subscription, "Pass"},
        {"vr_odd", IAPProductType::Consumable, "Odd"},
    };
    ASSERT_EQ(IAP::Products().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(IAP::Products()[i].Sku, expected[i].sku);
        EXPECT_EQ(IAP::Products()[i].Type, expected[i].type) << expected[i].sku;
        EXPECT_EQ(IAP::Products()[i].LocalizedTitle, expected[i].title) << expected[i].sku;
    }
    EXPECT_EQ(log_.Count(kTimeoutWarning), 0);

    std::vector<std::string> completed;
    // The result can be empty, so it is tested before Sku is read.
    IAP::OnPurchaseCompleted().Add([&](const auto& result) { completed.push_back(result ? result->Sku : "none"); });
    IAP::Purchase("vr_ad_remove");
    EXPECT_TRUE(IAP::IsPending("vr_ad_remove"));
    Seconds(1);
    EXPECT_EQ(completed, std::vector<std::string>{"vr_ad_remove"}) << "purchases reach the hub's subscribers";
    EXPECT_TRUE(IAP::IsPurchased("vr_ad_remove"));
}

TEST_F(IAPBootStepTest, AnEmptyOrMissingTableGivesAStoreWithoutProducts) {
    for (const bool loaded : {true, false}) {
        // Clears what the previous round left in the hub, since an initialised flag from round one
        // would satisfy round two. The asset folder is put back in use after the reset, before the
        // table is loaded.
        engine::Engine::ResetStatics();
        assets_.Use();
        if (loaded) LoadStoreTable("");
        IAPBootStep step;
        auto task = step.RunAsync();
        Seconds(0.5);
        EXPECT_TRUE(task.IsCompleted()) << loaded;
        EXPECT_TRUE(IAP::IsInitialized()) << loaded;
        EXPECT_TRUE(IAP::Products().empty()) << loaded;
    }
}

TEST_F(IAPBootStepTest, AFailureReportEndsTheWaitAndSilenceEndsItAfterFiveSeconds) {
    auto failing = step_.RunAsync();
    // No time has passed since RunAsync, so the failure arrives while the step is still waiting
    // for the provider.
    IAP::Provider()->OnInitializeFailed().Raise("no network");
    Seconds(0.1);
    EXPECT_TRUE(failing.IsCompleted()) << "no time-out wait after a report";
    EXPECT_TRUE(IAP::IsUnavailable());

    engine::Engine::ResetStatics();
    assets_.Use();
    IAPBootStep step;
    auto silent = step.RunAsync();
    // Without its object the store's initialisation stops and it never reports.
    engine::GameObject::Find("@DummyIAPProvider")->SetActive(false);
    // 4.9 s and then 5.1 s in total bracket the 5000 ms limit: still waiting and silent before it,
    // completed with a single warning after it.
    Seconds(4.9);
    EXPECT_FALSE(silent.IsCompleted());
    EXPECT_EQ(log_.Count(kTimeoutWarning), 0);
    Seconds(0.2);
    EXPECT_TRUE(silent.IsCompleted());
    EXPECT_EQ(log_.Count(kTimeoutWarning), 1);
    EXPECT_FALSE(IAP::IsInitialized());
}

}  // namespace
}  // namespace quorbit
