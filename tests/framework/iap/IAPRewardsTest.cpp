/*
 * Follows a purchase from the store to its rewards. The fake provider raises completions and
 * entitlements, the hub relays them, and IAPRewards looks the SKU up in the catalog and raises
 * OnRewardGranted, which the fixture records as grants. Setting a catalog is also what makes
 * IAPRewards listen to the hub, so it has to happen before a purchase completes.
 */
#include "framework/iap/IAPRewards.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/iap/IAP.h"
#include "support/FakeIAPProvider.h"
#include "support/IAPTest.h"

namespace {

using halvicorn::IAP;
using halvicorn::IAPReward;
using halvicorn::IAPRewardCatalog;
using halvicorn::IAPRewardEntry;
using halvicorn::IAPRewards;
using testing_support::FakeIAPProvider;

// What one reward event carried, with the list reduced to its length. The defaulted equality lets
// whole vectors of grants be compared, order included.
struct Grant {
    std::string sku;
    std::size_t rewards;
    bool isRestore;
    friend bool operator==(const Grant&, const Grant&) = default;
};

class IAPRewardsTest : public testing_support::IAPTest {
protected:
    void SetUp() override {
        IAPTest::SetUp();
        IAP::SetProvider(provider);
        IAPRewards::SetCatalog(catalog);
        IAPRewards::OnRewardGranted().Add(
            [this](const std::string& sku, const std::vector<IAPReward>& rewards, bool isRestore) {
                // Compares addresses, so handlers must be given a reference into the catalog; an
                // equal copy would fail here.
                EXPECT_EQ(&rewards, IAPRewards::GetRewards(sku)) << "the catalog's own list, not a copy";
                grants.push_back({sku, rewards.size(), isRestore});
            });
    }

    std::shared_ptr<FakeIAPProvider> provider = std::make_shared<FakeIAPProvider>();
    // "Gold" names no amount, to test the default. "empty" is listed without rewards, a different
    // case from a SKU that is not listed, though both end the same way.
    std::shared_ptr<IAPRewardCatalog> catalog = std::make_shared<IAPRewardCatalog>(std::vector<IAPRewardEntry>{
        {.Sku = "starter", .Rewards = {{.ItemKey = "Ruby", .Amount = 300}, {.ItemKey = "Gold"}}},
        {.Sku = "empty", .Rewards = {}},
    });
    std::vector<Grant> grants;
    engine::LogCapture log;
};

TEST_F(IAPRewardsTest, CompletedPurchasesAndEntitlementsDispatchTheirRewards) {
    provider->Complete("starter");
    provider->Complete("starter", true);
    // A granted entitlement counts as a restore, so it is expected with true just like the
    // restored purchase before it. The completion without a result after it adds neither a grant
    // nor a message.
    provider->granted.Raise("starter");
    provider->completed.Raise(std::nullopt);
    EXPECT_EQ(grants, (std::vector<Grant>{{"starter", 2, false}, {"starter", 2, true}, {"starter", 2, true}}));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                  "[Halvicorn.IAP] Granting 2 reward(s) for 'starter' (restore=False).",
                                  "[Halvicorn.IAP] Granting 2 reward(s) for 'starter' (restore=True).",
                                  "[Halvicorn.IAP] Granting 2 reward(s) for 'starter' (restore=True).",
                              }));
    EXPECT_EQ(IAPRewards::GetRewards("starter")->at(1).Amount, 1) << "an amount defaults to 1";
}

TEST_F(IAPRewardsTest, SkusWithoutRewardsAreLoggedAndRaiseNothing) {
    provider->Complete("empty");
    provider->Complete("unknown");
    // Removing the catalog does not stop the listening: the next purchase is still noticed and
    // logged, but finds no rewards.
    IAPRewards::SetCatalog(nullptr);
    provider->Complete("starter");
    EXPECT_TRUE(grants.empty());
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{
                  "[Halvicorn.IAP] No rewards catalogued for SKU 'empty' — purchase ignored by IAPRewards.",
                  "[Halvicorn.IAP] No rewards catalogued for SKU 'unknown' — purchase ignored by IAPRewards.",
                  "[Halvicorn.IAP] No rewards catalogued for SKU 'starter' — purchase ignored by IAPRewards.",
              }));
}

TEST_F(IAPRewardsTest, ASecondCatalogDoesNotSubscribeTwice) {
    // The fixture has already set this catalog. Had the second call subscribed again, one purchase
    // would be granted twice.
    IAPRewards::SetCatalog(catalog);
    provider->Complete("starter");
    EXPECT_EQ(grants.size(), 1u);
}

TEST_F(IAPRewardsTest, AThrowingHandlerIsLoggedAndStopsTheLaterOnes) {
    // Removes the fixture's recorder, so that the throwing handler is the first to run and the
    // counter comes after it.
    IAPRewards::OnRewardGranted().Clear();
    int later = 0;
    IAPRewards::OnRewardGranted().Add(
        [](const std::string&, const std::vector<IAPReward>&, bool) { throw std::runtime_error("inventory full"); });
    IAPRewards::OnRewardGranted().Add([&](const std::string&, const std::vector<IAPReward>&, bool) { ++later; });
    // Returns normally: the exception is caught and logged by IAPRewards and does not travel on to
    // the provider.
    provider->Complete("starter");
    EXPECT_EQ(later, 0);
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"[Halvicorn.IAP] OnRewardGranted handler threw: inventory full"});
}

TEST_F(IAPRewardsTest, AfterAResetNothingDispatchesUntilACatalogIsSetAgain) {
    IAPRewards::ResetStatics();
    provider->Complete("starter");
    // Not even the message about missing rewards appears, so after the reset IAPRewards no longer
    // listens at all.
    EXPECT_TRUE(log.Messages().empty());
    int raised = 0;
    IAPRewards::OnRewardGranted().Add([&](const std::string&, const std::vector<IAPReward>&, bool) { ++raised; });
    // Subscribes again. The hub kept its provider through the reset, so no new SetProvider is
    // needed.
    IAPRewards::SetCatalog(catalog);
    provider->Complete("starter");
    EXPECT_EQ(raised, 1);
}

}  // namespace
