// The weekly boss drawn on its hit shape: fitted to the footprint, spinning only on the rotating days,
// Friday's three parts on their own cells, the intro's poses, and the errors for missing pieces.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/numbers/BigNumber.h"
#include "core/resources/ResourceManager.h"
#include "engine/math/Quaternion.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "modes/weeklyboss/WeeklyBossBattleRuntime.h"
#include "modes/weeklyboss/WeeklyBossMotionController.h"
#include "modes/weeklyboss/WeeklyBossVisualPresenter.h"
#include "support/AssetFolder.h"
#include "support/EngineTest.h"
#include "support/ExpectVector.h"
#include "world/combat/CellMaskCombatHitShape.h"

namespace quorbit {
namespace {

using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;
using testing_support::ExpectNear;
using Day = WeeklyBossTowerDay;

constexpr Vector3 Center{1, 2, 0};
constexpr Vector2 Cell{1, 1};

// Every day's sprite in a temporary assets folder, 2 x 1 world units unless a test sets another.
class WeeklyBossVisualPresenterTest : public testing_support::EngineTest {
protected:
    // The temporary folder is put in use before the seven sprites are written, so no test here
    // depends on the shipped art.
    void SetUp() override {
        EngineTest::SetUp();
        assets_.Use();
        for (int day = 1; day <= 7; ++day) Sprite(static_cast<Day>(day), 200, 100);
    }

    // Writes a one-sprite sheet in which 100 pixels make one world unit, so 200 x 100 is 2 x 1.
    // Calling it again for a day replaces that day's sheet, but a sprite already in the shared
    // cache needs a cache reset as well.
    void Sprite(Day day, int width, int height) const {
        const std::string name = "Subjugation_Boss_" + std::to_string(static_cast<int>(day));
        const nlohmann::json sheet{{"sprites", {{{"name", name}, {"rect", {0, 0, width, height}}}}}};
        assets_.Set("Sprites/Content/WeeklyBoss/" + name, sheet.dump(), ".sprite");
    }

    // Each call destroys the battle before it, so a presenter built on the old one must not be
    // used afterwards.
    const WeeklyBossBattleRuntime& Battle(Day day) {
        battle_ = std::make_unique<WeeklyBossBattleRuntime>(day, 1, BigNumber::FromLong(1000), Center, Cell, 0.45f);
        return *battle_;
    }
    static SpriteRenderer& Renderer(const std::string& name, engine::GameObject* parent = nullptr) {
        return engine::GameObject::Create(name, parent).AddComponent<SpriteRenderer>();
    }
    // Three part renderers for Friday.
    static std::vector<SpriteRenderer*> Parts() { return {&Renderer("Part0"), &Renderer("Part1"), &Renderer("Part2")}; }
    // Runs the battle with the day's motion in an 8-cell area around the centre.
    void Run(float seconds) {
        // The area runs from -3 to 5 in x and from -2 to 6 in y, which puts its middle on Center.
        // The controller lives for this call only; what remains afterwards is the moved hit shape.
        WeeklyBossMotionController motion(battle_->Day(), {Center.x, Center.y}, engine::Rect{-3, -2, 8, 8}, Cell, 0.65f,
                                          Vector2{0.8f, -0.6f});
        battle_->Begin();
        battle_->Tick(seconds, motion);
    }
    const CellMaskCombatHitShape& Shape() const { return battle_->HitShape(); }
    static float TurnDegrees(const SpriteRenderer& renderer) {
        return renderer.GetTransform().LocalRotation().EulerAngles().z;
    }

    testing_support::AssetFolder assets_;
    std::unique_ptr<WeeklyBossBattleRuntime> battle_;
};

// Monday's 3 x 3 footprint: a 4 x 1 sprite fills its width and keeps its aspect, under a scaled parent too.
TEST_F(WeeklyBossVisualPresenterTest, AWideSpriteFillsTheFootprintsWidthAndKeepsItsAspect) {
    Sprite(Day::Monday, 400, 100);
    engine::GameObject& parent = engine::GameObject::Create("Bosses");
    parent.GetTransform().SetLocalScale({2, -0.5f, 1});
    SpriteRenderer& body = Renderer("Body", &parent);
    body.GetTransform().SetLocalScale({1, 1, 3});
    const WeeklyBossVisualPresenter presenter(Battle(Day::Monday), &body, {}, 24);

    // The footprint allows 3 / 4 = 0.75 in width and 3 / 1 = 3 in height, and the smaller factor
    // wins. Dividing by the parent's scale gives 0.75 / 2 = 0.375 and 0.75 / 0.5 = 1.5; the
    // parent's minus sign is dropped, so the local scale stays positive. The depth scale of 3 is
    // left alone.
    ExpectNear(body.GetTransform().LocalScale(), {0.375f, 1.5f, 3});
    const engine::Bounds bounds = body.WorldBounds();
    EXPECT_NEAR(bounds.Size().x, 3, 1e-4f);
    EXPECT_NEAR(bounds.Size().y, 0.75f, 1e-4f);
    EXPECT_EQ(presenter.ActiveRendererCount(), 1);
    EXPECT_TRUE(body.Enabled());
    EXPECT_EQ(body.sprite->name, "Subjugation_Boss_1");
}

TEST_F(WeeklyBossVisualPresenterTest, OnlyTheRotatingDaysSpinAroundTheFootprintsCentre) {
    struct Case {
        Day day;
        float degreesAfterHalfASecond;
    };
    for (const auto& [day, degrees] :
         {Case{Day::Monday, 12}, Case{Day::Saturday, 12}, Case{Day::Tuesday, 0}, Case{Day::Sunday, 0}}) {
        SpriteRenderer& body = Renderer("Body");
        // Only x and y are taken from the footprint; the depth of 5 must survive.
        body.GetTransform().SetPosition({0, 0, 5});
        WeeklyBossVisualPresenter presenter(Battle(day), &body, {}, 24);
        // 24 degrees a second for half a second makes 12. The ticks of 0 and -1 that follow must
        // neither add to the turn nor take from it.
        presenter.Tick(0.5f);
        presenter.Tick(0);
        presenter.Tick(-1);
        const Vector2 centre = Shape().LayoutBounds().Center();
        ExpectNear(body.GetTransform().Position(), {centre.x, centre.y, 5});
        EXPECT_NEAR(TurnDegrees(body), degrees, 1e-3f) << static_cast<int>(day);
    }
}

TEST_F(WeeklyBossVisualPresenterTest, TheSpinWrapsIntoAFullTurn) {
    SpriteRenderer& body = Renderer("Body");
    WeeklyBossVisualPresenter presenter(Battle(Day::Monday), &body, {}, 24);
    // One full turn of 360 is taken off, which leaves 12.
    presenter.Tick(15.5f);  // 372 degrees
    EXPECT_NEAR(TurnDegrees(body), 12, 1e-3f);
}

// Friday: each renderer covers one cell and stands on its own part as the parts slide; the body is unused.
TEST_F(WeeklyBossVisualPresenterTest, FridaysPartsCoverACellEachAndFollowTheirOwnParts) {
    // At 1 x 2 units the height is the limit: 1 / 2 = 0.5 fits the sprite into a 1 x 1 cell.
    Sprite(Day::Friday, 100, 200);
    SpriteRenderer& body = Renderer("Body");
    body.SetEnabled(false);
    const std::vector<SpriteRenderer*> parts = Parts();
    WeeklyBossVisualPresenter presenter(Battle(Day::Friday), &body, parts, 24);

    EXPECT_EQ(presenter.ActiveRendererCount(), 3);
    // The body gets no sprite and stays disabled, so the whole boss is not drawn on top of its
    // parts.
    EXPECT_EQ(body.sprite, nullptr);
    EXPECT_FALSE(body.Enabled());
    // After 1.5 s the lanes (from x -2.5) have carried the bottom part 0.975 + 2 cells, each part above one
    // cell less; every part keeps its row.
    Run(1.5f);
    // The battle has moved only the hit shape so far; this tick brings the renderers to it. Its
    // 1.5 seconds would be 36 degrees on a rotating day, but Friday's parts stay upright.
    presenter.Tick(1.5f);
    // Part 2 is the bottom one: -2.5 + 2.975 = 0.475. Part 1 lies one cell behind at -0.525 and
    // part 0 another at -1.525, in rows two units apart.
    const Vector3 expected[] = {{-1.525f, 4, 0}, {-0.525f, 2, 0}, {0.475f, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        const SpriteRenderer& part = *parts[i];
        ExpectNear(part.GetTransform().LocalScale(), {0.5f, 0.5f, 1});
        ExpectNear(part.GetTransform().Position(), expected[i]);
        EXPECT_NEAR(TurnDegrees(part), 0, 1e-4f);
    }

    presenter.SetVisible(false);
    for (const SpriteRenderer* part : parts) EXPECT_FALSE(part->Enabled());
    EXPECT_FALSE(body.Enabled());
}

TEST_F(WeeklyBossVisualPresenterTest, TheIntroPoseScalesFadesMovesAndTurnsUntilCompleted) {
    SpriteRenderer& body = Renderer("Body");
    body.color = {0.2f, 0.4f, 0.6f, 1};
    WeeklyBossVisualPresenter presenter(Battle(Day::Saturday), &body, {}, 24);
    presenter.Tick(1);  // 24 degrees
    const Vector3 fitted = body.GetTransform().LocalScale();
    const Vector2 centre = Shape().LayoutBounds().Center();

    // An opacity of 1.5 is held to 1.
    presenter.ApplyIntroPose({1.5f, {0.5f, -2}, {1, -3}, 10});
    EXPECT_FLOAT_EQ(body.color.a, 1);
    // This pose replaces the one before and does not build on it: x is half the fitted scale, not
    // a quarter, and the offset is applied once. The negative y scale is held to 0, so the sprite
    // flattens instead of flipping. The pose's 10 degrees come on top of the 24 already turned,
    // which makes 34.
    presenter.ApplyIntroPose({0.25f, {0.5f, -2}, {1, -3}, 10});
    testing_support::ExpectNear(body.color, {0.2f, 0.4f, 0.6f, 0.25f});
    ExpectNear(body.GetTransform().LocalScale(), {fitted.x * 0.5f, 0, fitted.z});
    ExpectNear(body.GetTransform().Position(), {centre.x + 1, centre.y - 3, 0});
    EXPECT_NEAR(TurnDegrees(body), 34, 1e-3f);

    // Removes the pose but not the spin: the turn goes back to 24, not 0.
    presenter.CompleteIntro();
    testing_support::ExpectNear(body.color, {0.2f, 0.4f, 0.6f, 1});
    ExpectNear(body.GetTransform().LocalScale(), fitted);
    ExpectNear(body.GetTransform().Position(), {centre.x, centre.y, 0});
    EXPECT_NEAR(TurnDegrees(body), 24, 1e-3f);
}

TEST_F(WeeklyBossVisualPresenterTest, FridaysIntroPosesEveryPart) {
    const std::vector<SpriteRenderer*> parts = Parts();
    // Friday accepts a null body because only its parts are drawn. Each part takes the offset from
    // its own cell's centre and turns by 45 degrees, although Friday has no spin of its own.
    WeeklyBossVisualPresenter presenter(Battle(Day::Friday), nullptr, parts, 24);
    presenter.ApplyIntroPose({0, {2, 2}, {0, 1}, 45});
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(parts[i]->color.a, 0);
        const Vector2 centre = Shape().CellCenter(i);
        ExpectNear(parts[i]->GetTransform().Position(), {centre.x, centre.y + 1, 0});
        EXPECT_NEAR(TurnDegrees(*parts[i]), 45, 1e-3f);
    }
}

TEST_F(WeeklyBossVisualPresenterTest, MissingPiecesAreArgumentErrors) {
    // The other days are drawn with the body alone, so there it is required.
    EXPECT_THROW(WeeklyBossVisualPresenter(Battle(Day::Tuesday), nullptr, {}, 24), std::invalid_argument);
    SpriteRenderer& body = Renderer("Body");

    struct Case {
        std::vector<SpriteRenderer*> parts;
        const char* message;
    };
    const std::vector<SpriteRenderer*> three = Parts();
    const Case cases[] = {
        {{three[0], three[1]}, "Weekly boss Friday requires 3 pre-authored split renderers."},
        {{three[0], nullptr, three[2]}, "Split renderer 1 is missing."},
    };
    // The number of parts and each pointer are checked separately, and the second message gives
    // the index from zero. A valid body does not make up for a missing part.
    for (const auto& [parts, message] : cases) {
        try {
            WeeklyBossVisualPresenter(Battle(Day::Friday), &body, parts, 24);
            ADD_FAILURE() << "no error for " << message;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
}

TEST_F(WeeklyBossVisualPresenterTest, AMissingOrFlatSpriteStopsThePresenter) {
    struct Case {
        int width, height;
        const char* message;
    };
    const Case cases[] = {
        {0, 100, "Weekly boss sprite 'Subjugation_Boss_4' has invalid bounds."},
        {100, 0, "Weekly boss sprite 'Subjugation_Boss_4' has invalid bounds."},
    };
    for (const auto& [width, height, message] : cases) {
        Sprite(Day::Thursday, width, height);
        // Without the reset the second pass could get the sprite that the first one loaded instead
        // of the sheet just written.
        ResourceManager::ResetSharedCache();
        SpriteRenderer& body = Renderer("Body");
        try {
            WeeklyBossVisualPresenter(Battle(Day::Thursday), &body, {}, 24);
            ADD_FAILURE() << "no error for " << message;
        } catch (const std::logic_error& error) {
            // std::invalid_argument is a logic_error too, so the message is what shows that the
            // sprite was at fault.
            EXPECT_STREQ(error.what(), message);
        }
    }
    // This folder takes the place of the fixture's, and the cache is cleared again so that no
    // Thursday sprite from the loop is left. The catalog's own error must then come through the
    // presenter unchanged.
    const testing_support::AssetFolder empty;
    empty.Use();
    ResourceManager::ResetSharedCache();
    SpriteRenderer& body = Renderer("Body");
    try {
        WeeklyBossVisualPresenter(Battle(Day::Thursday), &body, {}, 24);
        ADD_FAILURE() << "no error without the sprite";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(),
                     "[WeeklyBoss] Missing authored boss sprite at "
                     "Resources/Sprites/Content/WeeklyBoss/Subjugation_Boss_4.png.");
    }
}

}  // namespace
}  // namespace quorbit
