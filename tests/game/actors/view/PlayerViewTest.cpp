/*
 * Checks a player view through its life in the pool: spawning from both templates, binding to a
 * model or a position source, sorting, tinting, skin changes and release. Bind attaches the view
 * to its source, and Sync after a frame carries position and colour over to the parts. Release
 * must undo all of that, since the pool hands the same object out again. The main player and
 * companions share the class but differ in sorting and in the damage flash.
 */
#include "actors/view/PlayerView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PlayerViewFixture.h"
#include "actors/emitter/WeaponEmitterView.h"
#include "core/data/GameData.h"
#include "core/data/LocalGameDataSource.h"
#include "core/data/rows/SkinRow.h"
#include "core/resources/ResourceManager.h"
#include "core/save/ProcessPlayerData.h"
#include "presentation/InGamePoolItem.h"
#include "progression/Skins.h"
#include "support/ExpectVector.h"

namespace quorbit {
namespace {

using engine::Vector3;

class PlayerViewTest : public testing_view::PlayerViewFixture {
protected:
    static int Order(const PlayerView& view, const char* part) { return Renderer(view, part).sortingOrder; }
};

TEST_F(PlayerViewTest, BothTemplatesSpawnThroughThePoolWithTheirComponentsAndParts) {
    for (const char* name : {"PF_Player", "PF_Companion"}) {
        SCOPED_TRACE(name);
        engine::SpriteRenderer* main =
            InGameObjectPool::SpawnSprite(name, name, "Actor", engine::Color::White(), {0.85f, 0.85f}, {}, nullptr, 10);
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(main->GetGameObject().Name(), "Player_Cat");
        // The pool returns the renderer of the "Player_Cat" part, so the root is found by climbing
        // to the pool item above it.
        engine::GameObject& root = main->GetGameObject().GetComponentInParent<InGamePoolItem>()->GetGameObject();
        EXPECT_NE(root.GetComponent<WeaponEmitterView>(), nullptr);
        auto* view = root.GetComponent<PlayerView>();
        ASSERT_NE(view, nullptr);
        view->Bind([] { return Vector3{}; }, testing_view::kNormal, testing_view::kBoost);
        view->SetMount(WeaponType::Spread, WeaponGrade::B);
        EXPECT_EQ(view->MuzzleParent(), &Part(*view, "Body"));
    }
    EXPECT_TRUE(log_.Messages(engine::LogLevel::Error).empty());
}

TEST_F(PlayerViewTest, MainPlayerAndCompanionsSortTheirPartsOnThePlayerLayer) {
    PlayerView& player = Player();
    player.SetMount(WeaponType::Spread, WeaponGrade::B);  // shows the overlay
    // The main player keeps its fixed orders 9 to 12 even when given a companion priority.
    player.SetCompanionSortingPriority(3);
    struct Expected {
        const PlayerView* view;
        int body, cat, face, overlay;
    };
    std::vector<Expected> cases{{&player, 9, 10, 11, 12}};
    // The last companion asks for -1, which counts as 0.
    for (int priority : {0, 1, 2, -1}) {
        PlayerView& companion = Companion();
        companion.SetMount(WeaponType::Spread, WeaponGrade::B);
        companion.SetCompanionSortingPriority(priority);
        // Priority 1 gives body -4, cat -1 and face and overlay 0. One companion's parts span 4
        // orders and the next starts 16 higher, so two companions of different priority never
        // interleave.
        const int p = std::max(0, priority);
        cases.push_back({&companion, 16 * p - 20, 16 * p - 17, 16 * p - 16, 16 * p - 16});
    }
    // Written out as plain numbers, these hold the formula above to its intended values.
    EXPECT_EQ(cases[1].body, -20);
    EXPECT_EQ(cases[2].body, -4);
    EXPECT_EQ(cases[3].body, 12);
    for (const Expected& c : cases) {
        EXPECT_EQ(Order(*c.view, "Body"), c.body);
        EXPECT_EQ(Order(*c.view, "Player_Cat"), c.cat);
        EXPECT_EQ(Order(*c.view, "Player_Face"), c.face);
        EXPECT_EQ(Order(*c.view, "MountOverlay"), c.overlay);
        for (const char* part : {"Body", "Player_Cat", "Player_Face", "MountOverlay"})
            EXPECT_EQ(Renderer(*c.view, part).sortingLayerName, "Player") << part;
    }
}

TEST_F(PlayerViewTest, OnlyTheMainPlayerFlashesRedAndALongerFlashIsNotCutShort) {
    PlayerView& player = Player();
    PlayerView& companion = Companion();
    // The shorter request comes second: if it replaced the first, the colour would be back to
    // normal by the second frame. 0.25 / 0.0625 is exactly 4 in binary floating point, so rounding
    // cannot move the last red frame.
    player.FlashDamage(0.25f);
    player.FlashDamage(0.0625f);
    companion.FlashDamage(0.25f);
    // Four frames of 0.0625 s use up the flash; the face keeps its own colour.
    for (int frame = 1; frame <= 5; ++frame) {
        SCOPED_TRACE(frame);
        // One frame is stepped for both views. Calling Run for each would advance the clock twice
        // per round and use up the flash too early.
        Frame(0.0625);
        player.Sync();
        companion.Sync();
        const engine::Color expected = frame <= 4 ? testing_view::kRed : testing_view::kNormal;
        EXPECT_EQ(Renderer(player, "Body").color, expected);
        EXPECT_EQ(Renderer(player, "Player_Cat").color, expected);
        EXPECT_EQ(Renderer(player, "Player_Face").color, engine::Color::White());
        EXPECT_EQ(Renderer(companion, "Body").color, testing_view::kNormal);
    }
    // With the flash used up, the tint follows the model's boost state again.
    player_->Boosting = true;
    Run(player, 1);
    EXPECT_EQ(Renderer(player, "Player_Cat").color, testing_view::kBoost);
}

TEST_F(PlayerViewTest, SyncPutsEachBindingAtItsSource) {
    PlayerView& player = Player({1, 2, 0});
    Vector3 companionAt{-3, 1, 0};
    PlayerView& companion = Rent("PF_Companion");
    // Captured by reference, unlike in the Companion helper, which copies its position. Both
    // sources move after binding, so the views can only arrive there by reading them again in
    // Sync.
    companion.Bind([&] { return companionAt; }, testing_view::kNormal, testing_view::kBoost);
    player_->Position = {4, 5, 0};
    companionAt = {-2, 0.5f, 0};
    Run(player, 1);
    companion.Sync();
    testing_support::ExpectNear(player.GetTransform().Position(), {4, 5, 0});
    testing_support::ExpectNear(companion.GetTransform().Position(), {-2, 0.5f, 0});
}

TEST_F(PlayerViewTest, TheWornSkinDrawsTheCatAndFollowsItsChanges) {
    GameData::SetSource(std::make_shared<LocalGameDataSource>());
    assets_.Set("Data/Skin",
                "Name,Localize,Cost,Damage,CoolDown,GoldMultiplier,CatIndex,FaceIndex\n"
                "Tabby,k,0,0,0,0,1,1\n"
                "Tux,k,0,0,0,0,2,2\n");
    // Dropped before the load, so that a table cached earlier is not used in place of the one just
    // set.
    ResourceManager::ResetSharedCache();
    GameData::Load<SkinRow>("Skin");
    ProcessPlayerData().OwnedSkins.Add("Tabby");
    ProcessPlayerData().OwnedSkins.Add("Tux");
    // Worn before the view is bound, so the first checks show Bind picking up the current skin. No
    // frame is stepped in this test: the change below has to be drawn during Equip itself.
    ProcessPlayerData().EquippedSkin.SetValue("Tux");

    PlayerView& view = Player();
    EXPECT_EQ(SpriteName(view, "Player_Cat"), "Skin_2");
    EXPECT_EQ(SpriteName(view, "Player_Face"), "Face_2");

    ASSERT_TRUE(Skins::Equip("Tabby"));
    EXPECT_EQ(SpriteName(view, "Player_Cat"), "Skin_1");
    EXPECT_EQ(SpriteName(view, "Player_Face"), "Face_1");

    // Back in the pool the view has its authored, empty pictures and no longer listens.
    InGameObjectPool::Release(&view.GetGameObject());
    ASSERT_TRUE(Skins::Equip("Tux"));
    // A view still listening would show "Skin_2" here.
    EXPECT_EQ(SpriteName(view, "Player_Cat"), "");
}

TEST_F(PlayerViewTest, ReturnToThePoolRestoresTheAuthoredPoseAndUnbinds) {
    PlayerView& view = Player();
    const auto weapon = Weapon(WeaponType::Explode);
    // Mount, aim, weapon and flash are all set, so that release has something to undo in each.
    view.SetMount(WeaponType::Spread, WeaponGrade::B);
    view.BindAim([] { return true; }, [] { return Vector3{3, 1, 0}; }, nullptr, nullptr);
    view.BindWeaponModel(weapon);
    view.FlashDamage(5);
    weapon->Fired.Raise(ShotVisual{.type = WeaponType::Explode, .origin = {}, .target = {0, 4, 0}});
    Run(view, 3);
    // Guards against an empty proof: the rider must have left the origin and the shot's squash
    // must still be running, or the checks after release would pass without any reset.
    ASSERT_NE(Part(view, "Player_Cat").GetTransform().LocalPosition(), Vector3{});
    ASSERT_NE(Part(view, "View").GetTransform().LocalScale(), Vector3::One());

    InGameObjectPool::Release(&view.GetGameObject());
    for (const char* name : {"View", "Body", "Player_Cat", "Player_Face"}) {
        SCOPED_TRACE(name);
        const engine::Transform& part = Part(view, name).GetTransform();
        EXPECT_EQ(part.LocalPosition(), Vector3{});
        EXPECT_EQ(part.LocalRotation(), engine::Quaternion::Identity());
        EXPECT_EQ(part.LocalScale(), Vector3::One());
    }
    EXPECT_FALSE(Part(view, "MountOverlay").ActiveSelf());
    // The weapon outlives the rental, so a handler left on it would go on moving a view that is
    // back in the pool.
    EXPECT_TRUE(weapon->Fired.Empty());

    // Rented and bound again, no flash is left over.
    PlayerView& again = Rent("PF_Player");
    // The same object has to come back, or the flash check would look at a fresh view. Of the 5 s
    // flash only 0.05 s had run, so a leftover would still tint the body red.
    ASSERT_EQ(&again, &view);
    again.Bind(std::make_shared<PlayerModel>(Vector3{}), testing_view::kNormal, testing_view::kBoost);
    Run(again, 1);
    EXPECT_EQ(Renderer(again, "Body").color, testing_view::kNormal);
}

}  // namespace
}  // namespace quorbit
