// The arena's frames: the intro's start behind a switch and the loading overlay, leaving during it, the
// player's horizontal movement, the laser's cells, and the battle's end reported as Cleared or Failed.
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/loading/LoadingScreen.h"
#include "core/loading/UI_LoadingOverlay.h"
#include "core/numbers/HudNumberFormatter.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/modes/weeklyboss/WeeklyBossArenaTest.h"
#include "presentation/CombatHudViews.h"
#include "support/CombatTextHud.h"
#include "ui/hud/HudCombatViews.h"
#include "ui/hud/UICombatTextLayer.h"
#include "ui/hud/UI_DamageText.h"
#include "world/combat/CellMaskCombatHitShape.h"

namespace quorbit {
namespace {

using engine::Vector2;
using engine::Vector3;
using Day = WeeklyBossTowerDay;
using State = WeeklyBossBattleState;

TEST_F(WeeklyBossArenaTest, TheIntroWaitsForTheSwitchAndTheLoadingOverlay) {
    engine::GameObject::Create("Overlay").AddComponent<UI_LoadingOverlay>();
    ASSERT_NE(LoadingScreen::EnsureStartupOverlay("LoadingCanvas", LoadingScreen::GameOverlaySortingOrder, false),
              nullptr);
    // Set before entering, so the first 60 frames have both the switch and the overlay in the way.
    // The next 60 have only the overlay, which shows that it holds the intro back by itself.
    switching_ = true;
    Enter();
    Frames(60);
    switching_ = false;
    Frames(60);
    EXPECT_FALSE(arena_->CombatStarted());
    // 12 is the size the intro starts from. Finding it unchanged after 120 frames shows that the
    // intro has not moved at all, not just that combat is still to come.
    EXPECT_FLOAT_EQ(camera_->orthographicSize, 12);

    LoadingScreen::HideStartupOverlay();
    ASSERT_TRUE(PlayIntro());
    EXPECT_EQ(arena_->BattleState(), State::Running);
    // The intro ends at the zoomed size.
    EXPECT_FLOAT_EQ(camera_->orthographicSize, CameraSize * 2);
}

TEST_F(WeeklyBossArenaTest, LeavingDuringTheIntroNeverBeginsTheBattleNorReportsAnything) {
    Enter();
    // Two frames are enough to be under way but not to finish the intro; the two assertions below
    // make sure of that, or the exit would test something else.
    Frames(2);
    ASSERT_FALSE(arena_->CombatStarted());
    ASSERT_EQ(arena_->BattleState(), State::Ready);

    arena_->OnExit();
    // Time enough for anything left over from the intro to start the battle or move the camera
    // after the exit.
    Frames(60);

    EXPECT_FALSE(arena_->CombatStarted());
    EXPECT_TRUE(events_.empty());
    EXPECT_FLOAT_EQ(camera_->orthographicSize, CameraSize);
}

TEST_F(WeeklyBossArenaTest, ThePlayerMovesOnlySidewaysAndStaysInsideTheBounds) {
    Enter();
    ASSERT_TRUE(PlayIntro());
    const Vector3 start = PlayerPosition();
    const engine::Rect& bounds = arena_->PlayerMoveBounds();
    struct Case {
        const char* name;
        Vector2 joystick;
        float expectedX;
    };
    // The vertical parts, 0.5 and -1, must change nothing. The weak -0.3 still has to reach the
    // far edge, crossing the whole width from where the first case ended.
    for (const Case& c : {Case{"right", {1, 0.5f}, bounds.XMax()}, Case{"left", {-0.3f, -1}, bounds.x}}) {
        SCOPED_TRACE(c.name);
        joystick_ = c.joystick;
        // Far more frames than the way needs, so the player is pressed against the edge and must
        // stop exactly on it. The bounds are already half a cell inside the playfield.
        Frames(600);
        EXPECT_FLOAT_EQ(PlayerPosition().x, c.expectedX);
        EXPECT_FLOAT_EQ(PlayerPosition().y, start.y);
        EXPECT_FLOAT_EQ(PlayerPosition().z, start.z);
    }
}

// Straight up or released, the joystick gives no sideways input: the player follows the boss's x.
TEST_F(WeeklyBossArenaTest, WithoutSidewaysInputThePlayerTracksTheBoss) {
    Enter(Day::Tuesday);
    ASSERT_TRUE(PlayIntro());
    // Drives the player to the left first, so that ending near the boss's x takes real movement
    // and not just standing still.
    joystick_ = Vector2{-1, 0};
    Frames(120);
    // A joystick held straight up is input with an x of 0, while the reset one below is no input
    // at all. Both must lead to tracking.
    joystick_ = Vector2{0, 1};
    Frames(300);
    EXPECT_NEAR(PlayerPosition().x, Boss().AimPosition().x, 0.2f);

    joystick_.reset();
    Frames(300);
    EXPECT_NEAR(PlayerPosition().x, Boss().AimPosition().x, 0.2f);
}

// Wednesday's boss is a column of five cells, part 0 on top: a beam up from below to the centre of part 1
// crosses four of them.
TEST_F(WeeklyBossArenaTest, ALaserOfTwoHitsOverFourCellsDealsOneEventWorthTwoCells) {
    Enter(Day::Wednesday);
    ASSERT_TRUE(PlayIntro());
    const CellMaskCombatHitShape& shape = Battle().HitShape();
    const float cell = shape.CellSize().y;
    // Part 4 is the bottom cell and the beam starts one cell below its centre. Up to the centre of
    // part 1 is then four cells, which takes in parts 4, 3, 2 and 1 and stops short of part 0.
    const Vector3 from{shape.CellCenter(4).x, shape.CellCenter(4).y - cell, 0};
    const float length = shape.CellCenter(1).y - from.y;
    std::vector<BigNumber> damage;
    Boss().Damaged.Add([&](TargetModel&, const BigNumber& amount, DamageTextKind) { damage.push_back(amount); });
    std::vector<Vector3> points;

    // The direction has length 2 on purpose: the beam's length stays in world units, and if it
    // were doubled the beam would reach part 0 as well. The 2 after the damage limits how many
    // cells are hurt.
    arena_->Line(from, {0, 2, 0}, length, 0.1f, BigNumber::FromLong(10), 2,
                 [&](Vector3 point) { points.push_back(point); });

    // The limit does not shorten the list of crossed cells, which keeps all four. Only two of them
    // deal damage, 2 * 10 = 20, raised as a single event.
    ASSERT_EQ(Battle().LastHits().size(), 4u);
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_TRUE(damage.front().Equals(BigNumber::FromLong(20)));
    // The callback runs once for each cell that deals damage, the one nearest the beam's start
    // first.
    ASSERT_EQ(points.size(), 2u);
    EXPECT_LT(points[0].y, points[1].y);
    EXPECT_FLOAT_EQ(points[0].z, 0);
}

TEST_F(WeeklyBossArenaTest, ALaserWithoutLengthOrDirectionDoesNothing) {
    Enter(Day::Wednesday);
    ASSERT_TRUE(PlayIntro());
    int calls = 0;
    const Vector3 below = Boss().AimPosition() - Vector3{0, 5, 0};
    // Each call has one thing wrong. The first has a good direction but no length; the second
    // would be long enough to reach the boss 5 units above, but its direction is too short to
    // count as one.
    arena_->Line(below, {0, 1, 0}, 0, 0.1f, BigNumber::FromLong(10), 0, [&](Vector3) { ++calls; });
    arena_->Line(below, {0, 0.000001f, 0}, 10, 0.1f, BigNumber::FromLong(10), 0, [&](Vector3) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(arena_->Progress(), 1);
}

TEST_F(WeeklyBossArenaTest, ABreakRaisesClearedAndFramesStop) {
    Enter();
    ASSERT_TRUE(PlayIntro());
    // Far more than the boss has, yet the ratio ends at exactly 1 and the progress at exactly 0:
    // the excess is not counted.
    arena_->DamageAll(BigNumber::FromLong(1000000));

    EXPECT_EQ(events_, std::vector<std::string>{"Cleared"});
    EXPECT_EQ(arena_->BattleState(), State::Cleared);
    EXPECT_FLOAT_EQ(arena_->DamageRatio(), 1);
    EXPECT_FLOAT_EQ(arena_->Progress(), 0);
    // The clock must stand still once the battle is decided, and the 60 further frames must not
    // raise the event a second time.
    const float remaining = arena_->RemainingTime();
    Frames(60);
    EXPECT_FLOAT_EQ(arena_->RemainingTime(), remaining);
    EXPECT_EQ(events_.size(), 1u);
}

TEST_F(WeeklyBossArenaTest, RunningOutOfTimeRaisesFailed) {
    Enter();
    ASSERT_TRUE(PlayIntro());
    // One second past the limit of 120. The remaining time must stop at 0 and not go below it.
    Seconds(121);

    EXPECT_EQ(events_, std::vector<std::string>{"Failed"});
    EXPECT_EQ(arena_->BattleState(), State::TimedOut);
    EXPECT_FLOAT_EQ(arena_->RemainingTime(), 0);
}

// Every multi-cell query answers only for the live boss.
TEST_F(WeeklyBossArenaTest, MultiCellQueriesIgnoreOtherTargetsAndABrokenBoss) {
    Enter();
    ASSERT_TRUE(PlayIntro());
    TargetModel other(BigNumber::FromLong(5), Vector3::Zero());
    // Starts away from zero, so the check after the refused call shows that the point is
    // overwritten with zero and not left as it was.
    Vector3 point{1, 1, 1};
    EXPECT_FALSE(arena_->TryResolveAimPoint(&other, Vector3::Zero(), point));
    EXPECT_EQ(point, Vector3::Zero());
    EXPECT_TRUE(arena_->TryResolveAimPoint(&Boss(), Vector3::Zero(), point));
    std::vector<Vector3> chain(3);
    EXPECT_EQ(arena_->BuildRicochetCellChain(&Boss(), Vector3::Zero(), chain, 3), 3);
    EXPECT_EQ(arena_->BuildRicochetCellChain(&other, Vector3::Zero(), chain, 3), 0);
    // The blow is aimed at the boss's own position, so only the wrong target keeps it from
    // landing.
    arena_->DamageCells(&other, Boss().AimPosition(), BigNumber::FromLong(100), WeaponType::Explode, 1, 0, 1, 1);
    EXPECT_FLOAT_EQ(arena_->Progress(), 1);

    // The same two queries that succeeded above are refused once the boss is broken, though they
    // name the right target.
    arena_->DamageAll(BigNumber::FromLong(1000000));
    EXPECT_FALSE(arena_->TryResolveAimPoint(&Boss(), Vector3::Zero(), point));
    EXPECT_EQ(arena_->BuildRicochetCellChain(&Boss(), Vector3::Zero(), chain, 3), 0);
}

// The interface manager with the HUD's combat text layer, so damage numbers show.
class WeeklyBossArenaDamageTextTest : public WeeklyBossArenaTest {
protected:
    void SetUp() override {
        WeeklyBossArenaTest::SetUp();
        // The shipped templates are copied into the test's assets before the interface is built,
        // so the texts are laid out as in the game.
        for (const char* path : {"Prefabs/UI/UI_Root", "Prefabs/UI/UI_DamageText"}) {
            std::ifstream file(std::string(QUORBIT_ASSETS_DIR) + "/" + path + ".json");
            assets_.Set(path, std::string(std::istreambuf_iterator<char>(file), {}), ".json");
        }
        ServiceRootUI::Set(&ui_);
        CombatHudViews::Install(std::make_shared<HudCombatViews>());
        ui_.Root();
        layer_ = &testing_support::MakeCombatTextLayer(testing_support::MakeHud(ui_));
    }
    void TearDown() override {
        // ui_ belongs to this fixture, so the global pointer to it is cleared before the fixture
        // goes away.
        ServiceRootUI::Set(nullptr);
        WeeklyBossArenaTest::TearDown();
    }

    // The numbers on screen that read the amount.
    std::vector<UI_DamageText*> Shown(const BigNumber& amount) const {
        std::vector<UI_DamageText*> shown;
        // Counts only the views still playing, and compares their text in the HUD's compact form,
        // the way the amount is written on screen.
        for (engine::GameObject* child : layer_->Children())
            if (auto* view = child->GetComponent<UI_DamageText>();
                view && view->IsPlaying() &&
                child->FindChild("txtDamage")->GetComponent<engine::Text>()->GetText() ==
                    HudNumberFormatter::Compact(amount))
                shown.push_back(view);
        return shown;
    }

    UIManager ui_;
    engine::GameObject* layer_ = nullptr;
};

// The beam's damage shows once, where it first struck the boss.
TEST_F(WeeklyBossArenaDamageTextTest, AHitShowsItsNumberWhereItStruck) {
    Enter(Day::Wednesday);
    ASSERT_TRUE(PlayIntro());
    const CellMaskCombatHitShape& shape = Battle().HitShape();
    const Vector3 from{shape.CellCenter(4).x, shape.CellCenter(4).y - shape.CellSize().y, 0};
    std::vector<Vector3> points;

    // A limit of 0 means no limit, and a length of 30 carries the beam through the whole column:
    // five cells and five points, 5 * 10 = 50 damage shown as one number.
    arena_->Line(from, {0, 1, 0}, 30, 0.1f, BigNumber::FromLong(10), 0,
                 [&](Vector3 point) { points.push_back(point); });

    ASSERT_EQ(points.size(), 5u);
    const auto shown = Shown(BigNumber::FromLong(50));
    ASSERT_EQ(shown.size(), 1u);
    // The first point is the bottom cell, the nearest to the beam's start. It is turned into the
    // text layer's coordinates to be compared with the number's place.
    const auto struck = UICombatTextLayer::WorldToLocal(points.front());
    ASSERT_TRUE(struck);
    // A number starts within its style's random offset above the point.
    const Vector2 offset =
        shown.front()->GetGameObject().GetComponent<engine::RectTransform>()->AnchoredPosition() - *struck;
    // The offset is random, so only its range can be checked: up to 18 to either side and from 28
    // to 58 above the struck point.
    EXPECT_LE(std::abs(offset.x), 18);
    EXPECT_GE(offset.y, 28);
    EXPECT_LE(offset.y, 58);
}

}  // namespace
}  // namespace quorbit
