// The weekly boss arena's backdrop: the day's sprite over the whole camera view for any sprite shape, as
// the camera zooms; the three assignment errors; and the shipped weekday backgrounds.
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/data/GameDataRequirements.h"
#include "core/resources/ResourceManager.h"
#include "core/resources/SpriteLoader.h"
#include "engine/camera/Camera.h"
#include "engine/math/Quaternion.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/Transform.h"
#include "modes/weeklyboss/WeeklyBossArenaBackdrop.h"
#include "support/EngineTest.h"
#include "support/ErrorOf.h"
#include "support/ExpectVector.h"

namespace quorbit {
namespace {

using engine::SpriteHandle;
using engine::Vector3;
using testing_support::ExpectNear;
using Day = WeeklyBossTowerDay;

// The rect is in pixels and 100 of them make a world unit, so the default sprite is 1.28 units
// square.
SpriteHandle Sprite(const std::string& name, float width = 128, float height = 128) {
    return std::make_shared<const engine::Sprite>(engine::Sprite{.name = name, .rect = {0, 0, width, height}});
}

// Seven separate sprites in weekday order, Monday at index 0 and Sunday at index 6. Each has its
// own handle, so comparing handles tells which day was picked.
std::vector<SpriteHandle> Week() {
    std::vector<SpriteHandle> sprites;
    for (int day = 1; day <= 7; ++day) sprites.push_back(Sprite("Bg_" + std::to_string(day)));
    return sprites;
}

// A portrait orthographic camera (5.625 x 10 world units) away from the origin, and a backdrop renderer
// that starts hidden, turned and off the field's plane.
class WeeklyBossArenaBackdropTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        camera_ = &engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
        camera_->orthographic = true;
        camera_->orthographicSize = 5;
        camera_->SetAspect(0.5625f);
        camera_->GetTransform().SetPosition({3, -2, -10});
        renderer_ = &engine::GameObject::Create("Background").AddComponent<engine::SpriteRenderer>();
        // Hidden, at z 4 and turned by 30 degrees: each differs from what the tests expect after
        // Apply, so a backdrop that left one of them alone would fail.
        renderer_->SetEnabled(false);
        renderer_->GetTransform().SetPosition({0, 0, 4});
        renderer_->GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, 30));
    }

    // The backdrop's drawn box holds the camera's view at z 0, touching it on one axis.
    void ExpectCoversTheView() const {
        // With size 5 the half width is 5 * 0.5625 = 2.8125. The 3 and -2 below are the camera's
        // position from SetUp, so a test that moves the camera must put it back before calling
        // this.
        const float halfHeight = camera_->orthographicSize, halfWidth = halfHeight * camera_->Aspect();
        const engine::Bounds drawn = renderer_->WorldBounds();
        const Vector3 low = drawn.Min(), high = drawn.Max();
        EXPECT_LE(low.x, 3 - halfWidth + 1e-4f);
        EXPECT_GE(high.x, 3 + halfWidth - 1e-4f);
        EXPECT_LE(low.y, -2 - halfHeight + 1e-4f);
        EXPECT_GE(high.y, -2 + halfHeight - 1e-4f);
        // The bounds above would also pass for a far too large backdrop. Asking for one axis to
        // match the view exactly pins the smallest scale that still covers it: a 400 x 100 sprite
        // at scale 10 has extents 20 x 5, touching in y and overflowing in x.
        const bool touchesX = std::abs(drawn.extents.x - halfWidth) < 1e-3f;
        const bool touchesY = std::abs(drawn.extents.y - halfHeight) < 1e-3f;
        EXPECT_TRUE(touchesX || touchesY);
    }

    engine::Camera* camera_ = nullptr;
    engine::SpriteRenderer* renderer_ = nullptr;
};

TEST_F(WeeklyBossArenaBackdropTest, TheDaysBackgroundCoversTheViewForWideAndTallSprites) {
    struct Case {
        float width, height;  // pixels, 100 to the world unit
        float scale;
    };
    // The scale is the larger of view width over sprite width and view height over sprite height.
    // For 4 x 1 units that is max(5.625 / 4, 10 / 1) = 10, for 1 x 4 it is max(5.625, 2.5) =
    // 5.625, and for 1 x 1 it is max(5.625, 10) = 10.
    for (const auto& [width, height, scale] : {Case{400, 100, 10}, Case{100, 400, 5.625f}, Case{100, 100, 10}}) {
        std::vector<SpriteHandle> week = Week();
        // Index 2 is Wednesday, the day applied below.
        week[2] = Sprite("Wide", width, height);
        WeeklyBossArenaBackdrop backdrop(renderer_, week);
        // The pass before left the size at 10, while the expected scales are for 5.
        camera_->orthographicSize = 5;
        backdrop.Apply(Day::Wednesday, camera_);

        EXPECT_EQ(renderer_->sprite, week[2]);
        EXPECT_TRUE(renderer_->Enabled());
        // The backdrop takes the camera's x and y but lies at z 0, neither at the camera's -10 nor
        // at its own earlier 4.
        ExpectNear(renderer_->GetTransform().Position(), {3, -2, 0});
        EXPECT_NEAR(renderer_->GetTransform().Rotation().EulerAngles().z, 0, 1e-4f);
        EXPECT_NEAR(renderer_->GetTransform().LocalScale().x, scale, 1e-4f) << width << "x" << height;
        EXPECT_NEAR(renderer_->GetTransform().LocalScale().y, scale, 1e-4f) << width << "x" << height;
        ExpectCoversTheView();

        // Doubling the size makes the view 11.25 x 20, so the scale has to double too, through
        // Synchronize alone and without a second Apply.
        camera_->orthographicSize = 10;
        camera_->GetTransform().SetPosition({-1, 4, -10});
        backdrop.Synchronize(camera_);
        EXPECT_NEAR(renderer_->GetTransform().LocalScale().x, scale * 2, 1e-4f);
        // ExpectCoversTheView measures around (3, -2), so the camera returns there first.
        camera_->GetTransform().SetPosition({3, -2, -10});
        backdrop.Synchronize(camera_);
        ExpectCoversTheView();
    }
}

// Each side of a sprite counts as at least 0.01 world units.
TEST_F(WeeklyBossArenaBackdropTest, ADegenerateSpriteScalesFinitely) {
    std::vector<SpriteHandle> week = Week();
    // Without the least side, a 0 x 0 sprite would mean dividing by zero. With it, the height
    // decides: 10 / 0.01 = 1000, against 5.625 / 0.01 = 562.5 for the width.
    week[0] = Sprite("Empty", 0, 0);
    WeeklyBossArenaBackdrop backdrop(renderer_, week);
    backdrop.Apply(Day::Monday, camera_);
    EXPECT_NEAR(renderer_->GetTransform().LocalScale().x, 1000, 1e-2f);
}

TEST_F(WeeklyBossArenaBackdropTest, MissingRendererWrongCountAndMissingDayAreErrors) {
    using testing_support::ErrorOf;
    // Gives back a call to run later, with its own copy of the renderer pointer and the sprites.
    // The backdrop is built inside that call, so an error from its constructor reaches ErrorOf
    // just as one from Apply does.
    const auto applyMonday = [this](engine::SpriteRenderer* renderer, std::vector<SpriteHandle> week) {
        return [=, this] { WeeklyBossArenaBackdrop(renderer, week).Apply(Day::Monday, camera_); };
    };
    EXPECT_EQ(ErrorOf<std::logic_error>(applyMonday(nullptr, Week())),
              "[WeeklyBoss] PF_WeeklyBossDebugArena is missing its background renderer.");
    // None, one too few and one too many: resize drops Sunday for 6 and appends "Extra" for 8.
    for (const std::size_t count : {0u, 6u, 8u}) {
        std::vector<SpriteHandle> week = Week();
        week.resize(count, Sprite("Extra"));
        EXPECT_EQ(ErrorOf<GameDataError>(applyMonday(renderer_, week)),
                  "[WeeklyBoss] Exactly seven weekday backgrounds must be assigned.")
            << count;
    }
    std::vector<SpriteHandle> week = Week();
    // The list still has seven entries, so the count is accepted and the empty Monday entry itself
    // is what gets reported.
    week[0] = nullptr;
    EXPECT_EQ(ErrorOf<std::logic_error>(applyMonday(renderer_, week)), "[WeeklyBoss] Missing background for Monday.");
    // The same renderer went through the wrong counts and the missing day, and is still as SetUp
    // left it: hidden and without a sprite.
    EXPECT_FALSE(renderer_->Enabled());
    EXPECT_EQ(renderer_->sprite, nullptr);
}

TEST_F(WeeklyBossArenaBackdropTest, DisableHidesItAndAGoneRendererIsPassedOver) {
    WeeklyBossArenaBackdrop backdrop(renderer_, Week());
    backdrop.Apply(Day::Sunday, camera_);
    backdrop.Disable();
    EXPECT_FALSE(renderer_->Enabled());

    // With the renderer's object destroyed and a frame gone by, the backdrop still holds its
    // reference to it. Nothing is asserted after this: the test passes if both calls return
    // normally.
    engine::SceneGraph::Destroy(&renderer_->GetGameObject());
    Frame();
    backdrop.Synchronize(camera_);
    backdrop.Disable();
}

// The arena's template lists these seven, Monday first.
TEST_F(WeeklyBossArenaBackdropTest, TheShippedWeekdayBackgroundsLoad) {
    // Points loading at the real assets folder, so a renamed or missing background fails here.
    engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    for (int day = 1; day <= 7; ++day) {
        const std::string name = "Subjugation_Bg_" + std::to_string(day);
        const auto sprite = ResourceManager::GetShared<engine::Sprite>("Sprites/Content/WeeklyBoss/" + name);
        // An assertion that ends the test, because the next line reads through the pointer.
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_EQ(sprite->name, name);
    }
}

}  // namespace
}  // namespace quorbit
