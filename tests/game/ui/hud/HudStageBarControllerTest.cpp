/*
 * Builds a small HUD in code, sets a stage in the player data and checks the label, the marker's
 * position and the marker's sprites that the stage bar derives from it. Most tests first add slot
 * markers or a plain bar, then set the stage, then call Start, which initialises the part and
 * ticks it until the marker has snapped into place. Later stage changes need a tick of their own
 * and some frames for the marker to travel, whereas locale and skin changes show without a tick.
 * Positions are compared in world space, so anchors and parents do not matter.
 */
#include "ui/hud/HudStageBarController.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/data/GameData.h"
#include "core/data/LocalGameDataSource.h"
#include "core/data/rows/SkinRow.h"
#include "core/save/ProcessPlayerData.h"
#include "core/ui/HudUiObjects.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/UI_Image.h"
#include "framework/ui/UI_Text.h"
#include "game/ui/hud/HudTestSupport.h"
#include "progression/Skins.h"
#include "support/AssetFolder.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace quorbit {
namespace {

using testing_support::UiDriver;

// The labels of every mode in a locale of their own.
void UseLabels(const char* code, const char* stageFormat) {
    // Only the stage format differs between calls, and each call in these tests brings a new code,
    // so a changed label shows that the new locale was picked up.
    testing_support::SelectTestLocale(code, "General",
                                      {{"Stage_Number", stageFormat},
                                       {"Boss_Number", "Boss {0}"},
                                       {"Milky_Way", "Milky Way"},
                                       {"Challenge_Number", "Challenge {0}"},
                                       {"Wave_Number", "Wave {0}-{1}"}});
}

engine::Vector3 CenterOf(const engine::RectTransform& rect) {
    // Corners 0 and 2 lie diagonally opposite each other, so their midpoint is the centre of the
    // rectangle wherever its pivot is.
    const auto corners = rect.GetWorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

class HudStageBarControllerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets_.Use();
        // The data source is set after the asset folder is in use and before a test loads a table
        // or starts the bar.
        GameData::SetSource(std::make_shared<LocalGameDataSource>());
        UseLabels("xx", "Stage {0}-{1}");
        hud_ = &UiDriver::CreateCanvas("UI_Hud");
        engine::GameObject& text = engine::GameObject::Create("txtStage", hud_);
        engine::RectTransform::Of(text);
        text.AddComponent<engine::Text>();
        text.AddComponent<halvicorn::UI_Text>();
        engine::GameObject& marker = UiDriver::CreateImage("imgCurrentStage", *hud_, {0, -600}, {80, 80});
        marker.AddComponent<halvicorn::UI_Image>();
        UiDriver::CreateImage("imgCurrentStage_F", marker).AddComponent<halvicorn::UI_Image>();
        marker_ = &engine::RectTransform::Of(marker);
    }

    // Slot markers under "StagePoints", made right to left so that only their anchors order them.
    void AddPoints(int count) {
        engine::GameObject& points = engine::GameObject::Create("StagePoints", hud_);
        engine::RectTransform::Of(points).SetSizeDelta({1000, 100});
        for (int i = count - 1; i >= 0; --i) {
            auto& point = engine::RectTransform::Of(engine::GameObject::Create("Point" + std::to_string(i), &points));
            // Each point sits in the middle of its equal share of the width. With five points, the
            // first is at 0.5 / 5 = 0.1 and the last at 4.5 / 5 = 0.9.
            const float x = (i + 0.5f) / count;
            point.SetAnchorMin({x, 0.5f});
            point.SetAnchorMax({x, 0.5f});
            point.SetSizeDelta({40, 40});
        }
    }
    engine::RectTransform& AddBar() {
        auto& bar = engine::RectTransform::Of(engine::GameObject::Create("Info_Progress", hud_));
        bar.SetSizeDelta({1000, 40});
        // The bar is placed off centre, so a marker that ignored the bar's own position would miss
        // the expected spot.
        bar.SetAnchoredPosition({20, 300});
        return bar;
    }
    engine::RectTransform& Point(int index) const {
        return engine::RectTransform::Of(UiDriver::Require("UI_Hud/StagePoints/Point" + std::to_string(index)));
    }

    // Builds the part and runs its snapping ticks.
    void Start() {
        // Initialising again restarts the snapping ticks. A test can therefore call this after
        // each stage change and find the marker on its slot at once, with no frames in between.
        objects_.Initialize(hud_);
        bar_.Initialize(objects_);
        for (int i = 0; i < HudStageBarController::InitialRefreshFrames; ++i) bar_.Tick();
    }
    // This changes the data alone. The marker starts to move on a later tick of the bar.
    static void SetStage(int stage) { ProcessPlayerData().Stage.SetValue(stage); }
    std::string Label() const { return UiDriver::Require("UI_Hud/txtStage").GetComponent<engine::Text>()->GetText(); }
    static std::string SpriteOf(const std::string& path) {
        const engine::SpriteHandle sprite = UiDriver::Require(path).GetComponent<engine::Image>()->GetSprite();
        // An image without a sprite reads as "none", so a failed comparison prints a word instead
        // of dereferencing an empty handle.
        return sprite ? sprite->name : "none";
    }
    engine::Vector3 Marker() const { return marker_->GetGameObject().GetTransform().Position(); }

    testing_support::AssetFolder assets_;
    engine::LogCapture log_;
    engine::GameObject* hud_ = nullptr;
    engine::RectTransform* marker_ = nullptr;
    HudUiObjects objects_;
    HudStageBarController bar_;
};

// Depth is left out, as the bar places the marker in x and y. The text names the failing case when
// this runs in a loop.
void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

TEST_F(HudStageBarControllerTest, EachStageShowsItsWorldAndSubStageAndSitsOnItsSlot) {
    AddPoints(5);
    // A world has five stages, counted from 1. Stage 6 gives (6 - 1) / 5 = 1 full world with
    // remainder 0, so it is world 2, sub-stage 1, slot 0. Stage 10 leaves remainder 4 and is still
    // in world 2. Zero and negative stages are treated as stage 1.
    const struct {
        int stage;
        const char* label;
        int slot;
    } cases[] = {{0, "Stage 1-1", 0}, {1, "Stage 1-1", 0}, {5, "Stage 1-5", 4},
                 {6, "Stage 2-1", 0}, {10, "Stage 2-5", 4}, {-3, "Stage 1-1", 0}};
    for (const auto& c : cases) {
        SetStage(c.stage);
        Start();
        EXPECT_EQ(Label(), c.label) << c.stage;
        ExpectNear(Marker(), CenterOf(Point(c.slot)), "stage " + std::to_string(c.stage));
        const HudStageBarController::Place place = HudStageBarController::PlaceOf(c.stage);
        EXPECT_EQ(place.slot, c.slot) << c.stage;
    }
    EXPECT_EQ(HudStageBarController::PlaceOf(10).world, 2);
    EXPECT_EQ(HudStageBarController::PlaceOf(10).subStage, 5);
}

TEST_F(HudStageBarControllerTest, WithThreeMarkersTheLastSlotsShareTheThirdMarker) {
    AddPoints(3);
    // Stages 4 and 5 belong to slots 3 and 4, but the points end at index 2, so both are held at
    // that last one. Stage 2 still has a point of its own at index 1.
    for (const int stage : {4, 5}) {
        SetStage(stage);
        Start();
        ExpectNear(Marker(), CenterOf(Point(2)), "stage " + std::to_string(stage));
    }
    SetStage(2);
    Start();
    ExpectNear(Marker(), CenterOf(Point(1)), "stage 2");
}

TEST_F(HudStageBarControllerTest, WithoutMarkersTheSlotsSpreadOverTheBarsWidth) {
    const engine::RectTransform& bar = AddBar();
    for (int slot = 0; slot < HudStageBarController::StageBarSlots; ++slot) {
        SetStage(slot + 1);
        Start();
        const auto corners = bar.GetWorldCorners();
        // The bar is cut into equal slots and the marker aims at the middle of one. Slot 0 is a
        // tenth of the way along, slot 2 halfway.
        const float t = (slot + 0.5f) / HudStageBarController::StageBarSlots;
        ExpectNear(Marker(), {corners[0].x + t * (corners[2].x - corners[0].x), (corners[0].y + corners[2].y) / 2, 0},
                   "slot " + std::to_string(slot));
    }
    // Falling back to the bar is a normal layout, so it must not be logged as an error.
    EXPECT_TRUE(log_.Messages(engine::LogLevel::Error).empty());
}

TEST_F(HudStageBarControllerTest, AMarkerWithNothingToSitOnIsReportedAndTheLabelStillShows) {
    // Neither points nor a bar were added, so the marker has no target. Stage 7 is world 2,
    // sub-stage 2, and the label has to say so all the same.
    SetStage(7);
    const engine::Vector3 before = Marker();
    Start();
    EXPECT_TRUE(log_.Contains("[HudStageBarController] 'imgCurrentStage' has neither slot markers under 'StagePoints' "
                              "nor the bar 'Info_Progress'."));
    EXPECT_EQ(Label(), "Stage 2-2");
    ExpectNear(Marker(), before, "unmoved");
}

TEST_F(HudStageBarControllerTest, AfterSnappingTheMarkerMovesOnScaledTime) {
    AddPoints(5);
    SetStage(1);
    Start();
    SetStage(3);
    // With time stopped, the tick may start the move but 30 frames must not advance it. The label
    // is set directly and does not wait for the move.
    engine::Time::SetTimeScale(0);
    bar_.Tick();
    Frames(30);
    ExpectNear(Marker(), CenterOf(Point(0)), "a paused game holds the marker");
    EXPECT_EQ(Label(), "Stage 1-3") << "the label changes at once";

    engine::Time::SetTimeScale(1);
    // Halfway through the move the marker only has to be strictly between the two slots, so the
    // test holds whatever easing is used.
    Frame(HudStageBarController::MoveDuration / 2);
    EXPECT_GT(Marker().x, CenterOf(Point(0)).x);
    EXPECT_LT(Marker().x, CenterOf(Point(2)).x);
    Frames(30);
    ExpectNear(Marker(), CenterOf(Point(2)), "arrived");
}

TEST_F(HudStageBarControllerTest, DestroyedViewsAreSkippedAndTheRestStillWork) {
    AddPoints(5);
    SetStage(1);
    Start();
    engine::SceneGraph::Destroy(&UiDriver::Require("UI_Hud/txtStage"));
    // Stage 3 sits on this point. Destroying it must not renumber the others: the marker stays put
    // for stage 3, and stage 4 still goes to the point at index 3, not to the next one that is
    // left.
    engine::SceneGraph::Destroy(&Point(2).GetGameObject());
    Frame();
    SetStage(3);
    bar_.Tick();
    Frames(30);
    ExpectNear(Marker(), CenterOf(Point(0)), "its slot is gone");
    SetStage(4);
    bar_.Tick();
    Frames(30);
    ExpectNear(Marker(), CenterOf(Point(3)), "the other slots still take it");

    // The marker goes last because the checks above need its position. One more tick then runs
    // with both the label and the marker destroyed, and must log no error.
    engine::SceneGraph::Destroy(&marker_->GetGameObject());
    Frame();
    SetStage(5);
    bar_.Tick();
    EXPECT_TRUE(log_.Messages(engine::LogLevel::Error).empty());
}

TEST_F(HudStageBarControllerTest, TheLabelFollowsTheLocaleAndNamesEachMode) {
    AddPoints(5);
    SetStage(8);
    Start();
    EXPECT_EQ(Label(), "Stage 2-3");
    // No tick follows the change of locale, so the new text can only come from the bar listening
    // for it.
    UseLabels("yy", "World {0}, stage {1}");
    EXPECT_EQ(Label(), "World 2, stage 3");

    bar_.Dispose();
    UseLabels("zz", "Z {0}-{1}");
    EXPECT_EQ(Label(), "World 2, stage 3") << "a disposed bar no longer listens";

    // The labels are built without a live bar, and they use the newest locale. Boss and Challenge
    // raise stage 0 to 1, and Milky Way ignores the number. Invasion and Idle split it into world
    // and sub-stage, so 7 becomes 2-2 and 11 becomes 3-1.
    const struct {
        ContentType content;
        int stage;
        const char* label;
    } modes[] = {{ContentType::Boss, 1, "Boss 1"},          {ContentType::Boss, 0, "Boss 1"},
                 {ContentType::Boss, 12, "Boss 12"},        {ContentType::MilkyWay, 9, "Milky Way"},
                 {ContentType::Challenge, 0, "Challenge 1"}, {ContentType::Challenge, 4, "Challenge 4"},
                 {ContentType::Invasion, 7, "Wave 2-2"},    {ContentType::Idle, 11, "Z 3-1"}};
    for (const auto& m : modes) EXPECT_EQ(HudStageBarController::StageLabel(m.content, m.stage), m.label);
    EXPECT_EQ(HudStageBarController::StageLabel(ContentType::Idle, 1), "Z 1-1");
}

TEST_F(HudStageBarControllerTest, TheMarkerWearsTheEquippedSkinsCatAndFace) {
    // Each file holds one sprite with the same name as the file, so the name read back from an
    // image tells which file was loaded.
    for (const char* name : {"Skin_1", "Skin_2", "Face_1", "Face_3"})
        assets_.Set(std::string("Sprites/Character/") + name,
                    std::string(R"({"sprites": [{"name": ")") + name + R"(", "rect": [0, 0, 8, 8]}]})", ".sprite");
    // The two indexes choose the sprites by number. Tabby has cat 2 and face 3, which differ, so
    // mixing up the two columns would show.
    assets_.Set("Data/Skin",
                "Name,Localize,Cost,Damage,CoolDown,GoldMultiplier,CatIndex,FaceIndex\n"
                "Basic,,0,0,0,0,1,1\nTabby,,100,0,0,0,2,3\nGhost,,100,0,0,0,0,0\n");
    GameData::Load<SkinRow>("Skin");
    ProcessPlayerData().OwnedSkins.Add("Tabby");
    // The skin is owned and equipped before the bar starts, so this part covers the first drawing.
    // The later Equip calls cover changes while it runs.
    ProcessPlayerData().EquippedSkin.SetValue("Tabby");
    AddPoints(5);
    Start();
    EXPECT_EQ(SpriteOf("UI_Hud/imgCurrentStage"), "Skin_2");
    EXPECT_EQ(SpriteOf("UI_Hud/imgCurrentStage/imgCurrentStage_F"), "Face_3");

    ProcessPlayerData().OwnedSkins.Add("Basic");
    ASSERT_TRUE(Skins::Equip("Basic"));
    EXPECT_EQ(SpriteOf("UI_Hud/imgCurrentStage"), "Skin_1");
    EXPECT_EQ(SpriteOf("UI_Hud/imgCurrentStage/imgCurrentStage_F"), "Face_1");

    bar_.Dispose();
    // The equip itself still succeeds, so the unchanged sprite shows that Dispose ended the bar's
    // listening.
    ASSERT_TRUE(Skins::Equip("Tabby"));
    EXPECT_EQ(SpriteOf("UI_Hud/imgCurrentStage"), "Skin_1") << "a disposed bar no longer listens";
}

}  // namespace
}  // namespace quorbit
