/*
 * Drives the combat feedback through its static calls (Hit, LineHit, Break, ReleaseAll) and then
 * reads the live effect lists and the pool's statistics. The first effect creates the system from
 * its template; each effect then borrows a sprite object from the shared pool and gives it back
 * when its time is up. Tests step frames by hand to reach exact times, and some delete a template
 * or sprite file before the first request to see what happens without it.
 */
#include "presentation/CombatFeedbackSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "PoolFixture.h"
#include "core/audio/AudioManager.h"
#include "core/audio/ServiceRootAudio.h"
#include "core/resources/ResourceManager.h"
#include "core/resources/TemplateLoader.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "presentation/CombatHudViews.h"
#include "presentation/InGameObjectPool.h"
#include "presentation/WeaponCombatAudio.h"
#include "ui/hud/HudCombatViews.h"

namespace quorbit {
namespace {

using engine::Vector3;

class CombatFeedbackSystemTest : public testing_support::PoolFixture {
protected:
    void SetUp() override {
        PoolFixture::SetUp();
        // The files these tests need are put into the fixture's own asset folder, which is why a
        // test can delete one without touching the shipped assets.
        Shipped("Prefabs/InGame/PF_CombatFeedbackSystem.json");
        Shipped("Prefabs/InGame/PF_CombatFeedbackSprite.json");
        Shipped("Audio/SFX/SFX_Weapon_Kill.wav");
        Shipped("Sprites/UI/Icon/UI_Icon_Coin.sprite");
        Shipped("Textures/VFX/EpicToonFX/Dependencies/lightning_spikes_3x1.sprite");
        ProcessPlayerData().SoundEnabled.SetValue(1);
        ServiceRootAudio::Set(&audio);
        CombatHudViews::Install(std::make_shared<HudCombatViews>());
    }

    static CombatFeedbackSystem& System() { return *CombatFeedbackSystem::Current(); }
    static InGamePoolStats Stats(std::string_view key) { return InGameObjectPool::Stats(std::string(key)); }
    // The kill sound played within its cooldown.
    static bool KillSoundPlayed() { return !WeaponCombatAudio::TryPlay("SFX_Weapon_Kill", 1, 1, 1); }

    // Declared before the audio manager, which takes it in its constructor; members are
    // initialised in this order.
    ResourceManager resources;
    AudioManager audio{resources};
};

TEST_F(CombatFeedbackSystemTest, TheFirstEffectMakesOnePersistentSystemWithTheBudgets) {
    CombatFeedbackSystem::Hit({1, 2, 0});
    CombatFeedbackSystem::Hit({1, 2, 0});

    ASSERT_NE(CombatFeedbackSystem::Current(), nullptr);
    EXPECT_EQ(System().GetGameObject().Name(), "[CombatFeedbackSystem]");
    EXPECT_TRUE(System().GetGameObject().IsPersistent());
    EXPECT_EQ(Stats(CombatFeedbackSystem::BurstPoolKey).Budget, 48);
    EXPECT_EQ(Stats(CombatFeedbackSystem::LineHitPoolKey).Budget, 64);
    EXPECT_EQ(Stats(CombatFeedbackSystem::CoinPoolKey).Budget, 96);

    const Burst& burst = System().Bursts().front();
    EXPECT_EQ(burst.sprite.object->Name(), "HitBurst");
    EXPECT_EQ(burst.sprite.renderer->sprite->name, "RuntimeHitCircle");
    EXPECT_EQ(burst.sprite.renderer->sortingLayerName, "VFX");
    EXPECT_EQ(burst.sprite.renderer->sortingOrder, 95);
    // The burst is placed a little off the hit point (1, 2, 0): 0.08 higher and 0.05 nearer on z.
    EXPECT_EQ(burst.Start, (Vector3{1, 2.08f, -0.05f}));

    // A further copy of the system template must destroy itself and leave the first, with its two
    // bursts, in charge.
    engine::GameObject& second =
        engine::Instantiate(*ResourceManager::GetShared<engine::Template>("PF_CombatFeedbackSystem"));
    EXPECT_TRUE(second.IsBeingDestroyed());
    EXPECT_EQ(System().Bursts().size(), 2u);
}

TEST_F(CombatFeedbackSystemTest, The49thBurstReleasesTheOldestFirst) {
    for (int i = 0; i < 48; ++i) CombatFeedbackSystem::Hit({static_cast<float>(i), 0, 0});
    // Remembers the object itself, since after the next hit the front of the list is a different
    // burst.
    const engine::GameObject* oldest = System().Bursts().front().sprite.object.Get();

    CombatFeedbackSystem::Hit({99, 0, 0});

    ASSERT_EQ(System().Bursts().size(), 48u);
    // The burst with x 0 has gone, so the one with x 1 is now the oldest. Its object reappears at
    // the back for the new hit: the release comes before the spawn, so nothing is created beyond
    // 48 and no spawn is denied.
    EXPECT_EQ(System().Bursts().front().Start.x, 1);
    EXPECT_EQ(System().Bursts().back().sprite.object.Get(), oldest);
    EXPECT_EQ(Stats(CombatFeedbackSystem::BurstPoolKey).Created, 48);
    EXPECT_EQ(Stats(CombatFeedbackSystem::BurstPoolKey).SpawnDenied, 0);
}

TEST_F(CombatFeedbackSystemTest, EightLineHitsAreServedPerFrame) {
    for (int i = 0; i < 9; ++i) CombatFeedbackSystem::LineHit({}, {1, 0, 0});
    EXPECT_EQ(System().LineHits().size(), 8u);
    // The limit of eight is per frame, so a new frame opens it again: 8 + 8 = 16 live sparks, well
    // below the pool's budget of 64.
    Frame();
    for (int i = 0; i < 9; ++i) CombatFeedbackSystem::LineHit({}, {0, 0, 0});
    EXPECT_EQ(System().LineHits().size(), 16u);
    EXPECT_EQ(System().LineHits().back().sprite.renderer->sortingOrder, 97);
}

TEST_F(CombatFeedbackSystemTest, EffectsEndAfterTheirLifetimesAndGoBack) {
    CombatFeedbackSystem::Hit({});
    CombatFeedbackSystem::LineHit({}, {0, 1, 0});
    Frames(15, 0.02);  // 0.30 s: the spark has ended, the burst not
    EXPECT_EQ(System().LineHits().size(), 0u);
    EXPECT_EQ(System().Bursts().size(), 1u);
    // 18 frames of 0.02 s make 0.36 s, by which time the burst has ended too.
    Frames(3, 0.02);
    EXPECT_EQ(System().Bursts().size(), 0u);
    EXPECT_EQ(Stats(CombatFeedbackSystem::BurstPoolKey).Available, 1);
    EXPECT_EQ(Stats(CombatFeedbackSystem::LineHitPoolKey).Available, 1);
}

TEST_F(CombatFeedbackSystemTest, AFiveCoinSprayShowsCoinsApartAndEndsAt092Seconds) {
    // The number of coins depends on the random source, so seeds are tried until one break drops
    // five. Unsuitable sprays are released first, or their coins would add to the next count. If
    // no seed fits, the assertion below fails.
    for (int seed = 0; seed < 64; ++seed) {
        engine::Random::Shared().SetSeed(static_cast<std::uint64_t>(seed));
        CombatFeedbackSystem::Break({}, BigNumber::One);
        if (System().Coins().size() == 5) break;
        CombatFeedbackSystem::ReleaseAll();
    }
    // A reference to the live list, so the size checks further down follow the coins as they end.
    const std::vector<CoinDrop>& coins = System().Coins();
    ASSERT_EQ(coins.size(), 5u);
    for (std::size_t i = 0; i < coins.size(); ++i) {
        // The coins start 0.035 s apart, at 0, 0.035, 0.07, 0.105 and 0.14 s. One that is still
        // waiting already exists but has its renderer off.
        EXPECT_NEAR(coins[i].Delay, 0.035f * i, 1e-6f);
        EXPECT_EQ(coins[i].sprite.renderer->Enabled(), i == 0);
        EXPECT_EQ(coins[i].sprite.object->Name(), "RewardCoinDrop");
        EXPECT_GE(coins[i].Scale, 0.3f);
        EXPECT_LE(coins[i].Scale, 0.675f);
    }
    // 0.04 s is past the second coin's start at 0.035 and before the third's at 0.07.
    Frames(4, 0.01);
    EXPECT_TRUE(coins[1].sprite.renderer->Enabled());
    EXPECT_FALSE(coins[2].sprite.renderer->Enabled());
    Frames(76, 0.01);  // 0.80 s
    // With the last coin starting at 0.14 s and ending at 0.92 s, each coin lives 0.78 s. The ends
    // fall at 0.78, 0.815, 0.85, 0.885 and 0.92 s, so one has gone by 0.80 s and four by 0.90 s.
    EXPECT_EQ(coins.size(), 4u);
    Frames(10, 0.01);  // 0.90 s
    EXPECT_EQ(coins.size(), 1u);
    Frames(4, 0.01);
    EXPECT_EQ(coins.size(), 0u);
}

TEST_F(CombatFeedbackSystemTest, ABreakWithoutRewardBurstsAndSoundsButDropsNoCoins) {
    CombatFeedbackSystem::Break({}, BigNumber::Zero);
    ASSERT_EQ(System().Bursts().size(), 1u);
    EXPECT_TRUE(System().Bursts().front().IsBreak);
    EXPECT_TRUE(System().Coins().empty());
    EXPECT_TRUE(KillSoundPlayed());
}

TEST_F(CombatFeedbackSystemTest, ReleaseAllGivesBackEveryLiveEffect) {
    // Called before any effect has made the system, which must do no harm.
    CombatFeedbackSystem::ReleaseAll();
    CombatFeedbackSystem::Hit({});
    CombatFeedbackSystem::LineHit({}, {1, 1, 0});
    CombatFeedbackSystem::Break({}, BigNumber::One);

    CombatFeedbackSystem::ReleaseAll();

    EXPECT_TRUE(System().Bursts().empty());
    EXPECT_TRUE(System().LineHits().empty());
    EXPECT_TRUE(System().Coins().empty());
    EXPECT_EQ(Stats(CombatFeedbackSystem::BurstPoolKey).Active, 0);
    EXPECT_EQ(Stats(CombatFeedbackSystem::CoinPoolKey).Active, 0);
}

TEST_F(CombatFeedbackSystemTest, WithoutTheSystemTemplateEveryRequestLogsAndTheKillSoundStillPlays) {
    std::filesystem::remove(assets.Path() / "Prefabs/InGame/PF_CombatFeedbackSystem.json");
    CombatFeedbackSystem::Hit({});
    CombatFeedbackSystem::Break({}, BigNumber::One);

    // One message for each request: a failed load is tried again at the next effect. Break plays
    // its sound even though it has no system to draw with.
    EXPECT_EQ(log.Count("[CombatFeedbackSystem] Template 'PF_CombatFeedbackSystem' not found."), 2);
    EXPECT_EQ(CombatFeedbackSystem::Current(), nullptr);
    EXPECT_TRUE(KillSoundPlayed());
}

TEST_F(CombatFeedbackSystemTest, SparksAndCoinsDrawTheirArtOrTheCircleWhileItIsMissing) {
    CombatFeedbackSystem::LineHit({}, {1, 0, 0});
    CombatFeedbackSystem::Break({}, BigNumber::One);
    // Refers into a live renderer, so everything read through it comes before the reset below.
    const engine::SpriteHandle& spark = System().LineHits().front().sprite.renderer->sprite;
    EXPECT_EQ(spark->name, "lightning_spikes_3x1");
    EXPECT_EQ(spark->pixelsPerUnit, 384);
    EXPECT_EQ(spark->pivot, (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(System().Coins().front().sprite.renderer->sprite->name, "UI_Icon_Coin");

    // Starts over without the system and sprites already loaded; otherwise deleting the files
    // would change nothing. The resource root and audio service are then set again.
    engine::Engine::ResetStatics();
    engine::Resources::SetRoot(assets.Path());
    std::filesystem::remove(assets.Path() / "Sprites/UI/Icon/UI_Icon_Coin.sprite");
    std::filesystem::remove(assets.Path() / "Textures/VFX/EpicToonFX/Dependencies/lightning_spikes_3x1.sprite");
    ServiceRootAudio::Set(&audio);
    CombatFeedbackSystem::LineHit({}, {1, 0, 0});
    CombatFeedbackSystem::Break({}, BigNumber::One);
    EXPECT_EQ(System().LineHits().front().sprite.renderer->sprite->name, "RuntimeHitCircle");
    EXPECT_EQ(System().Coins().front().sprite.renderer->sprite->name, "RuntimeHitCircle");
}

TEST_F(CombatFeedbackSystemTest, WithoutTheSpriteTemplateNoEffectShows) {
    std::filesystem::remove(assets.Path() / "Prefabs/InGame/PF_CombatFeedbackSprite.json");
    CombatFeedbackSystem::Hit({});
    CombatFeedbackSystem::Break({}, BigNumber::One);
    // The system itself exists here; an effect that gets no sprite object is not added to its
    // list.
    EXPECT_TRUE(System().Bursts().empty());
    EXPECT_TRUE(System().Coins().empty());
}

}  // namespace
}  // namespace quorbit
