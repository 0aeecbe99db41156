/*
 * Checks how targets are found by formation cell, and the aim points and sizes derived from those
 * cells. Targets go into a static registry, and a lookup adds a column and row offset to the cell
 * of the target that asks. Spread aiming also needs a captured fan, and the column and area sizes
 * need a captured grid, so the tests try these queries before and after the capture. The registry,
 * fan and grid are shared static state, so the expectations of failure before a capture hold only
 * if a test starts with none in place.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"
#include "world/combat/CombatCellTargetRegistry.h"
#include "world/formations/FormationCellGeometry.h"
#include "world/targets/TargetModel.h"

namespace quorbit {
namespace {

// Without an aim argument the target's aim point is the origin. An empty address gives a target
// with no valid cell, which the tests use for the refusal paths.
std::shared_ptr<TargetModel> Target(CombatCellAddress cell, engine::Vector3 aim = {}) {
    auto target = std::make_shared<TargetModel>(BigNumber::One, aim);
    target->SetCombatCell(cell);
    return target;
}

// A 5-by-3 formation at cell (2, 1), an orthographic camera of size 8 at aspect 0.5 over the whole view.
class CombatCellTargetRegistryTest : public testing_support::EngineTest {
protected:
    // The orthographic size is half the view's height, so the view is 2 * 8 = 16 units high and 16
    // * 0.5 = 8 wide.
    void CaptureWholeView() {
        engine::Camera& camera = engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 8;
        camera.SetAspect(0.5f);
        FormationCellGeometry::CaptureGrid(&camera, 0, 1, 0, 1, 4, 2, 0);
    }

    // These pointers own the targets. Register gets raw pointers, so the owners must outlive the
    // lookups that return them.
    const std::shared_ptr<TargetModel> center = Target({1, 2, 1, 5, 3}, {0, 3, 0});
    const std::shared_ptr<TargetModel> left = Target({1, 1, 1, 5, 3});
    const std::shared_ptr<TargetModel> right = Target({1, 3, 1, 5, 3});
};

TEST_F(CombatCellTargetRegistryTest, KeepsTheLaterTargetOfACellAndSkipsBrokenOnes) {
    const std::shared_ptr<TargetModel> later = Target({1, 1, 1, 5, 3});
    const std::shared_ptr<TargetModel> noCell = Target({});
    CombatCellTargetRegistry::Register(left.get());
    CombatCellTargetRegistry::Register(later.get());
    CombatCellTargetRegistry::Register(noCell.get());
    CombatCellTargetRegistry::Register(nullptr);

    TargetModel* found = nullptr;
    // The offset is added to the asking target's cell: (2, 1) plus (-1, 0) is (1, 1), where the
    // later registration has replaced the left target.
    EXPECT_TRUE(CombatCellTargetRegistry::TryTargetAt(center.get(), -1, 0, found));
    EXPECT_EQ(found, later.get());
    later->Damage(BigNumber::One);
    // The damage uses up the target's whole health of one. The lookup then fails but still hands
    // out the dead target, whereas an empty cell gives null, so callers must test the result and
    // not the pointer.
    EXPECT_FALSE(CombatCellTargetRegistry::TryTargetAt(center.get(), -1, 0, found));
    EXPECT_EQ(found, later.get());
    EXPECT_FALSE(CombatCellTargetRegistry::TryTargetAt(center.get(), 0, 1, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(CombatCellTargetRegistry::TryTargetAt(noCell.get(), 0, 0, found));

    const std::shared_ptr<TargetModel> otherGroup = Target({2, 2, 1, 5, 3});
    // The cell (1, 1) is filled in group 1 only, so the same offset asked from group 2 finds
    // nothing.
    EXPECT_FALSE(CombatCellTargetRegistry::TryTargetAt(otherGroup.get(), -1, 0, found));
    CombatCellTargetRegistry::Clear();
    EXPECT_FALSE(CombatCellTargetRegistry::TryTargetAt(center.get(), -1, 0, found));
}

TEST_F(CombatCellTargetRegistryTest, SpreadPelletsAimAtTheNeighbouringColumnsOfTheFan) {
    // The centre target is left unregistered. Pellet 0 therefore succeeds with a null target
    // below: a direction is enough for success.
    CombatCellTargetRegistry::Register(left.get());
    CombatCellTargetRegistry::Register(right.get());
    TargetModel* target = nullptr;
    engine::Vector3 aim;
    EXPECT_FALSE(CombatCellTargetRegistry::TrySpreadAim(center.get(), {0, 0, 0}, {0, 1, 0}, 1, target, aim));
    EXPECT_EQ(aim, engine::Vector3{});  // no fan: the fan's resolution leaves the origin

    FormationCellGeometry::CaptureSpreadFan(2, 2);  // a column step of 2 at distance 2: 45 degrees
    struct Case {
        int pellet;
        TargetModel* target;
        engine::Vector3 aim;
    };
    const Case cases[] = {{0, nullptr, {0, 2, 0}},
                          {1, left.get(), {-std::sqrt(2.0f), std::sqrt(2.0f), 0}},
                          {2, right.get(), {std::sqrt(2.0f), std::sqrt(2.0f), 0}},
                          {7, right.get(), {std::sqrt(2.0f), std::sqrt(2.0f), 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pellet);
        // The aim point lies at the fan's distance of 2 along the forward direction, whose own
        // length of 5 has no effect. Turned by 45 degrees, it is 2 * sin 45 = √2 to the side and
        // √2 ahead. Pellet 7 goes to the same side as pellet 2.
        EXPECT_TRUE(CombatCellTargetRegistry::TrySpreadAim(center.get(), {0, 0, 0}, {0, 5, 0}, c.pellet, target, aim));
        EXPECT_EQ(target, c.target);
        EXPECT_TRUE(engine::NearlyEqual(aim, c.aim)) << aim.x << "," << aim.y;
    }
    // A forward too short to have a direction points up.
    EXPECT_TRUE(CombatCellTargetRegistry::TrySpreadAim(center.get(), {1, 1, 0}, {0.001f, 0, 0}, 0, target, aim));
    EXPECT_TRUE(engine::NearlyEqual(aim, {1, 3, 0}));

    const std::shared_ptr<TargetModel> noCell = Target({}, {4, 4, 0});
    // On failure the aim is still usable: it falls back to the target's own aim point, or to the
    // origin of the shot when there is no target.
    EXPECT_FALSE(CombatCellTargetRegistry::TrySpreadAim(noCell.get(), {0, 0, 0}, {0, 1, 0}, 0, target, aim));
    EXPECT_EQ(aim, (engine::Vector3{4, 4, 0}));
    EXPECT_FALSE(CombatCellTargetRegistry::TrySpreadAim(nullptr, {1, 2, 0}, {0, 1, 0}, 0, target, aim));
    EXPECT_EQ(aim, (engine::Vector3{1, 2, 0}));
}

TEST_F(CombatCellTargetRegistryTest, ColumnAndAreaGeometryComeFromTheCapturedGrid) {
    // The nines show that a failed call overwrites its outputs with 0 instead of leaving them
    // alone.
    float half = 9, full = 9, radius = 9;
    EXPECT_FALSE(CombatCellTargetRegistry::TryThreeColumnGeometry(center.get(), half, full));
    EXPECT_EQ(half, 0);
    EXPECT_EQ(full, 0);
    EXPECT_FALSE(CombatCellTargetRegistry::TryAreaVisualRadius(center.get(), WeaponType::Explode, radius));
    EXPECT_EQ(radius, 0);

    CaptureWholeView();  // 8 by 16 world units in 4 by 2 cells: square cells of side 2
    EXPECT_TRUE(CombatCellTargetRegistry::TryThreeColumnGeometry(center.get(), half, full));
    // The first value is one cell side, not half of the full width; the full width is three sides,
    // 3 * 2 = 6.
    EXPECT_FLOAT_EQ(half, 2);
    EXPECT_FLOAT_EQ(full, 6);
    EXPECT_TRUE(CombatCellTargetRegistry::TryAreaVisualRadius(center.get(), WeaponType::Explode, radius));
    // The explosion reaches the corner of a 3-by-3 block of side 6: √(3² + 3²) = √18. The laser
    // below takes half the block's width, 3.
    EXPECT_FLOAT_EQ(radius, std::sqrt(18.0f));
    EXPECT_TRUE(CombatCellTargetRegistry::TryAreaVisualRadius(center.get(), WeaponType::Laser, radius));
    EXPECT_FLOAT_EQ(radius, 3);

    const std::shared_ptr<TargetModel> noCell = Target({});
    EXPECT_FALSE(CombatCellTargetRegistry::TryThreeColumnGeometry(noCell.get(), half, full));
    EXPECT_FALSE(CombatCellTargetRegistry::TryAreaVisualRadius(nullptr, WeaponType::Explode, radius));
}

TEST_F(CombatCellTargetRegistryTest, ThreeColumnsNeedAGridOfThreeColumns) {
    engine::Camera& camera = engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
    camera.orthographic = true;
    FormationCellGeometry::CaptureGrid(&camera, 0, 1, 0, 1, 2, 2, 0);
    float half = 9, full = 9;
    // The target's address claims five columns, but the captured grid has two, and the grid
    // decides.
    EXPECT_FALSE(CombatCellTargetRegistry::TryThreeColumnGeometry(center.get(), half, full));
    EXPECT_EQ(full, 0);
}

}  // namespace
}  // namespace quorbit
