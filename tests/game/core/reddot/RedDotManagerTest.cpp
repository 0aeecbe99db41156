/*
 * Exercises RedDotManager with fake providers whose state the tests control. Initialize obtains
 * the providers from the factory given to the constructor, IsActive answers from them by key, and
 * their change events are passed on through the manager's own Changed until Clear releases them.
 * The fixture keeps the last batch the factory made, so a test can switch a condition, raise its
 * event or count its disposals.
 */
#include "core/reddot/RedDotManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quorbit {
namespace {

// A condition the test switches; it counts its disposals.
class FakeProvider final : public IRedDotConditionProvider {
public:
    explicit FakeProvider(RedDotKey key) : key_(key) {}

    bool active = false;
    int disposals = 0;
    // Public so that a test can raise it and can also see whether the manager still listens.
    engine::Event<> changed;

    RedDotKey Key() const override { return key_; }
    engine::Event<>& Changed() override { return changed; }
    bool IsActive() const override { return active; }
    void Dispose() override { ++disposals; }

private:
    RedDotKey key_;
};

// The keys backed by a provider of their own. Composite keys such as WeaponsTab are absent,
// because the manager derives them from one of these.
constexpr RedDotKey kProviderKeys[] = {
    RedDotKey::UpgradeAvailable,
    RedDotKey::WeaponDrawAvailable,
    RedDotKey::EngineDrawAvailable,
    RedDotKey::TrainingAvailable,
    RedDotKey::MissionClaimable,
    RedDotKey::LeaderboardDisplayNamePending,
    RedDotKey::AttendanceClaimable,
    RedDotKey::MilkyWayTicketAvailable,
    RedDotKey::EngineCoinDrawAvailable,
    RedDotKey::MedalFreeDrawAvailable,
    RedDotKey::ShopDailyFreeRewardAvailable,
    RedDotKey::UnreadNoticeAvailable,
    RedDotKey::LaboratoryResearchAvailable,
};

std::string Name(RedDotKey key) { return "key " + std::to_string(static_cast<int>(key)); }

class RedDotManagerTest : public ::testing::Test {
protected:
    // The factory makes one fake per provider key, every one active, and keeps the last batch.
    RedDotManager manager{[this] {
        // The manager is declared before builds and built, so the factory must not run while the
        // manager is being constructed: these members would not exist yet. It is meant to run from
        // Initialize.
        ++builds;
        // Dropping the previous batch makes Built find only providers of the latest Initialize.
        built.clear();
        RedDotManager::ProviderList list;
        for (RedDotKey key : kProviderKeys) {
            auto provider = std::make_shared<FakeProvider>(key);
            provider->active = true;
            built.push_back(provider);
            list.push_back(provider);
        }
        return list;
    }};
    int builds = 0;
    std::vector<std::shared_ptr<FakeProvider>> built;

    // The reference stays good only while built holds the provider, so it should not be kept
    // across another Initialize. A missing key throws, which fails the test at once.
    FakeProvider& Built(RedDotKey key) {
        for (auto& provider : built)
            if (provider->Key() == key) return *provider;
        throw std::logic_error("no provider for " + Name(key));
    }
};

TEST_F(RedDotManagerTest, KeysFollowTheirProviderCompositesTheirMemberAndTheRestNeverShow) {
    // Pairs each key with the provider that decides it; WeaponsTab, for instance, must show
    // exactly when WeaponDrawAvailable is active. The value 99 stands for a key outside the enum's
    // named values.
    struct Case {
        RedDotKey key;
        RedDotKey follows;  // None: never active
    };
    const Case cases[] = {
        {RedDotKey::None, RedDotKey::None},
        {RedDotKey::UpgradeAvailable, RedDotKey::UpgradeAvailable},
        {RedDotKey::LaboratoryResearchAvailable, RedDotKey::LaboratoryResearchAvailable},
        {RedDotKey::WeaponsTab, RedDotKey::WeaponDrawAvailable},
        {RedDotKey::EnginesTab, RedDotKey::EngineDrawAvailable},
        {RedDotKey::InboxAttentionAvailable, RedDotKey::UnreadNoticeAvailable},
        {RedDotKey::ShopTab, RedDotKey::None},
        {RedDotKey::UnreadMailAvailable, RedDotKey::None},
        {static_cast<RedDotKey>(99), RedDotKey::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.key));
        EXPECT_FALSE(manager.IsActive(c.key));  // before Initialize nothing shows, composites included
    }
    ASSERT_TRUE(manager.Initialize());
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.key));
        for (bool active : {true, false}) {
            // The flag changes without raising the event, so the expectation below holds only if
            // IsActive asks the provider each time instead of remembering an answer.
            if (c.follows != RedDotKey::None) Built(c.follows).active = active;
            EXPECT_EQ(manager.IsActive(c.key), c.follows != RedDotKey::None && active);
        }
    }
}

TEST_F(RedDotManagerTest, InitializeBuildsTheProvidersOnceUntilClear) {
    EXPECT_TRUE(manager.Initialize());
    EXPECT_FALSE(manager.Initialize());
    EXPECT_EQ(builds, 1);
    for (RedDotKey key : kProviderKeys) EXPECT_TRUE(manager.IsActive(key)) << Name(key);

    // This copy keeps the first batch alive after the factory clears built. It lets the disposals
    // be counted, and it also stops a new provider from reusing an old address, which would spoil
    // the pointer comparison at the end.
    const std::vector<std::shared_ptr<FakeProvider>> first = built;
    manager.Clear();
    for (const auto& provider : first) EXPECT_EQ(provider->disposals, 1) << Name(provider->Key());
    EXPECT_TRUE(manager.Initialize());
    EXPECT_EQ(builds, 2);
    EXPECT_NE(built.front(), first.front());
}

TEST_F(RedDotManagerTest, FirstProviderOfAKeyWinsAndIgnoredOnesRaiseNothing) {
    int changes = 0;
    manager.Changed().Add([&] { ++changes; });
    auto first = std::make_shared<FakeProvider>(RedDotKey::MissionClaimable);
    auto second = std::make_shared<FakeProvider>(RedDotKey::MissionClaimable);
    auto keyless = std::make_shared<FakeProvider>(RedDotKey::None);
    // Both providers that should be ignored are active and the first one is not, so a false answer
    // proves which provider the manager consults.
    second->active = true;
    keyless->active = true;
    manager.Register(first);
    manager.Register(second);
    manager.Register(keyless);
    manager.Register(nullptr);

    EXPECT_FALSE(manager.IsActive(RedDotKey::MissionClaimable));
    EXPECT_FALSE(manager.IsActive(RedDotKey::None));
    // An ignored provider must not be subscribed to either, or listeners would hear changes of a
    // condition that has no effect.
    second->changed.Raise();
    keyless->changed.Raise();
    EXPECT_EQ(changes, 0);
    first->changed.Raise();
    EXPECT_EQ(changes, 1);

    // Registered before Initialize, it keeps its key against the built provider of the same key.
    manager.Initialize();
    // The factory's provider for this key is active, so false here means the earlier registration
    // was kept.
    EXPECT_FALSE(manager.IsActive(RedDotKey::MissionClaimable));
}

TEST_F(RedDotManagerTest, ProviderChangesAndRefreshAllRaiseChangedUntilClear) {
    manager.Initialize();
    int changes = 0;
    manager.Changed().Add([&] { ++changes; });
    Built(RedDotKey::UnreadNoticeAvailable).changed.Raise();
    Built(RedDotKey::UpgradeAvailable).changed.Raise();
    manager.RefreshAll();
    // Two provider events and one RefreshAll, each passed on exactly once.
    EXPECT_EQ(changes, 3);

    // Held separately so that the old providers can be examined and raised after Clear.
    const std::vector<std::shared_ptr<FakeProvider>> old = built;
    manager.Clear();
    for (const auto& provider : old) {
        // Clear has to unsubscribe as well as forget the providers; otherwise a late event would
        // still reach the manager.
        EXPECT_TRUE(provider->changed.Empty()) << Name(provider->Key());
        provider->changed.Raise();
    }
    manager.RefreshAll();
    EXPECT_EQ(changes, 3);
    // The fakes themselves are still active, so these answers come from the manager having dropped
    // them.
    for (RedDotKey key : kProviderKeys) EXPECT_FALSE(manager.IsActive(key)) << Name(key);
    EXPECT_FALSE(manager.IsActive(RedDotKey::WeaponsTab));
}

}  // namespace
}  // namespace quorbit
