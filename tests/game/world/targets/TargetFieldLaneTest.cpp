#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

#include "support/EngineTest.h"
#include "world/combat/CircleCombatHitShape.h"
#include "world/combat/EllipseCombatHitShape.h"
#include "world/targets/TargetFieldCore.h"

// Lanes: endless first hits straight up, as the shooters look for their targets, over targets at a
// formation's spacing of 1.2, against the answer worked out apart from the core.

namespace quorbit {
namespace {

using engine::Vector2;
using engine::Vector3;
using Targets = std::vector<TargetModel*>;

constexpr float kCell = 2.5f;
constexpr float kSpacing = 1.2f;

int CellOf(float value) { return static_cast<int>(std::floor(value / kCell)); }

class TargetFieldLaneTest : public testing_support::EngineTest {
protected:
    TargetModel* Add(Vector3 position, std::shared_ptr<CombatHitShape> shape = nullptr, bool selectable = true) {
        auto owned = std::make_shared<TargetModel>(BigNumber::FromDouble(1e9), position, BigNumber::Zero, "", 0.4f);
        TargetModel* target = owned.get();
        core.Add(std::move(owned), nullptr, selectable);
        if (shape) core.SetHitShape(target, std::move(shape));
        targets.push_back(target);
        return target;
    }
    // Rows of targets kSpacing apart from the lower left.
    void AddFormation(Vector2 lowerLeft, int columns, int rows) {
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                Add({lowerLeft.x + static_cast<float>(column) * kSpacing,
                     lowerLeft.y + static_cast<float>(row) * kSpacing, 0});
            }
        }
    }

    // Rebuilds the core's grid and notes what the documented candidates depend on: the cells each target's
    // swept bounds touch and the union of those bounds.
    void Rebuild() {
        core.RebuildGrid();
        cells.clear();
        hasTop = false;
        for (TargetModel* target : targets) {
            if (target->IsBroken()) {
                cells.push_back({false});
                continue;
            }
            const CombatHitShape& shape = core.HitShapeFor(*target);
            const engine::Rect now = shape.WorldBounds(), before = shape.PreviousWorldBounds();
            const float minX = std::min(now.x, before.x), maxX = std::max(now.XMax(), before.XMax());
            const float minY = std::min(now.y, before.y), maxY = std::max(now.YMax(), before.YMax());
            cells.push_back({true, CellOf(minX), CellOf(minY), CellOf(maxX), CellOf(maxY)});
            top = hasTop ? std::max(top, maxY) : maxY;
            hasTop = true;
        }
    }

    // The documented answer: the candidates are the targets whose rebuild cells meet the cells of the ray's
    // box (from the origin to a cell past the rebuild's top, grown by width), in the order of the first such
    // cell (column, then row), then registration; each selectable one not excluded is tested where it stands
    // now, along a segment reaching just past its shape, and the strictly nearest hit ahead wins.
    TargetModel* DocumentedHit(Vector2 from, float width, const Targets& excluded, Vector2& point) {
        if (!hasTop || top - from.y < 0) return nullptr;
        const float length = top - from.y + width + kCell;
        const Cells box{true, CellOf(from.x - width), CellOf(from.y - width), CellOf(from.x + width),
                        CellOf(from.y + length + width)};
        std::vector<std::tuple<int, int, std::size_t>> order;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const Cells& c = cells[i];
            if (!c.listed || c.minX > box.maxX || c.maxX < box.minX || c.minY > box.maxY || c.maxY < box.minY) continue;
            order.emplace_back(std::max(c.minX, box.minX), std::max(c.minY, box.minY), i);
        }
        std::sort(order.begin(), order.end());
        TargetModel* found = nullptr;
        float best = std::numeric_limits<float>::infinity();
        std::vector<CombatHit> hits;
        for (const auto& [x, y, index] : order) {
            TargetModel* candidate = targets[index];
            if (!core.IsSelectable(candidate) ||
                std::find(excluded.begin(), excluded.end(), candidate) != excluded.end())
                continue;
            const CombatHitShape& shape = core.HitShapeFor(*candidate);
            const engine::Rect bounds = shape.WorldBounds();
            const float reach = bounds.Size().Magnitude() + (bounds.Center().y - from.y) + width;
            if (reach <= 0 || shape.CollectSegmentHits(from, from + Vector2{0, reach}, width, hits) == 0) continue;
            const float along = hits.front().Point.y - from.y;
            if (along >= 0 && along < best) {
                best = along;
                found = candidate;
                point = hits.front().Point;
            }
        }
        return found;
    }

    // The core's answer agrees with the documented one, target and point.
    void ExpectDocumented(Vector2 from, float width, const Targets& excluded = {}) {
        Vector2 expectedPoint;
        TargetModel* expected = DocumentedHit(from, width, excluded, expectedPoint);
        TargetModel* hit = nullptr;
        Vector3 point;
        ASSERT_EQ(core.TryFirstHitUnlimited({from.x, from.y, 0}, Vector3::Up(), width, excluded, hit, point),
                  expected != nullptr);
        ASSERT_EQ(hit, expected);
        if (expected != nullptr) {
            EXPECT_EQ(point.XY(), expectedPoint);
        }
    }

    struct Cells {
        bool listed;  // not broken at the rebuild
        int minX = 0, minY = 0, maxX = 0, maxY = 0;
    };
    TargetFieldCore core{kCell};
    Targets targets;
    std::vector<Cells> cells;
    float top = 0;
    bool hasTop = false;
};

TEST_F(TargetFieldLaneTest, LanesThroughAFormationFindTheDocumentedFirstHit) {
    // Twelve columns by eight rows across the cell borders at x 0 and ±2.5, and shapes of several sizes.
    AddFormation({-6.6f, 2}, 12, 8);
    TargetModel* twin = Add(targets[8]->Position());  // the same place as a formation target: a tie
    // A tie across the cell border at x 10, the later registered in the earlier cell column.
    Add({10.45f, 5, 0});
    TargetModel* left = Add({9.55f, 5, 0});
    TargetModel* wide =
        Add({0.9f, 12.5f, 0}, std::make_shared<EllipseCombatHitShape>(Vector2{0.9f, 12.5f}, Vector2{1.4f, 0.3f}));
    TargetModel* boss = Add({0, 16, 0}, std::make_shared<EllipseCombatHitShape>(Vector2{0, 16}, Vector2{7, 1}));
    TargetModel* big = Add({-2.5f, 0.4f, 0}, std::make_shared<CircleCombatHitShape>(Vector2{-2.5f, 0.4f}, 1.3f));
    TargetModel* locked = Add({3.6f, 0.9f, 0}, nullptr, false);
    for (TargetModel* target : targets) core.HitShapeFor(*target);
    Rebuild();
    // Broken after the rebuild: still in the grid's cells, never an answer.
    TargetModel* broken = targets[2];
    broken->Damage(BigNumber::FromDouble(1e10));
    ASSERT_TRUE(broken->IsBroken());

    struct Case {
        const char* name;
        Vector2 from;
        float width;
        Targets excluded;
    };
    const Case cases[] = {
        {"straight into a column", {-5.4f, -2}, 0.34f, {}},
        {"between two columns", {-6.0f, -2}, 0.56f, {}},
        {"onto the tied twins", targets[8]->Position().XY() + Vector2{0, -3}, 0.34f, {}},
        {"past the first twin", targets[8]->Position().XY() + Vector2{0, -3}, 0.34f, {targets[8]}},
        {"past both twins", targets[8]->Position().XY() + Vector2{0, -3}, 0.34f, {targets[8], twin}},
        {"onto a tie across cell columns", {10, -2}, 0.56f, {}},
        {"past a tie across cell columns", {10, -2}, 0.56f, {left}},
        {"through the broken target", targets[2]->Position().XY() + Vector2{0, -3}, 0.34f, {}},
        {"on a cell border", {0, -2}, 0.56f, {}},
        {"on a column border", {0.625f, -2}, 0.34f, {}},
        {"without width", {-4.2f, -2}, 0, {}},
        {"past the excluded column", {-4.2f, -2}, 0.34f, {targets[1], targets[13], targets[25], targets[37]}},
        {"from inside the formation", {-4.2f, 5}, 0.34f, {}},
        {"from inside a shape", big->Position().XY(), 0.34f, {}},
        {"under the wide shape", {2.0f, 11}, 0.1f, {}},
        {"past the wide shape", {2.0f, 11}, 0.1f, {wide}},
        {"beside the formation onto the boss", {6.5f, -2}, 0.34f, {}},
        {"past the boss", {6.5f, -2}, 0.34f, {boss}},
        {"by the locked target", {locked->Position().x, -2}, 0.34f, {}},
        {"beyond everything", {30, -2}, 0.56f, {}},
        {"above everything", {0, 40}, 0.56f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectDocumented(c.from, c.width, c.excluded);
    }
    // The ties themselves: the earlier registered in one cell, else the earlier cell column.
    struct Tie {
        Vector3 from;
        TargetModel* expected;
    };
    for (const Tie& tie : {Tie{targets[8]->Position() + Vector3{0, -3, 0}, targets[8]}, Tie{{10, -2, 0}, left}}) {
        TargetModel* hit = nullptr;
        Vector3 point;
        ASSERT_TRUE(core.TryFirstHitUnlimited(tie.from, Vector3::Up(), 0.56f, {}, hit, point));
        EXPECT_EQ(hit, tie.expected);
    }
}

// Targets moved, resized or given other shapes since the rebuild are found as the documented candidates
// tested where they stand now, however the lanes and changes interleave.
TEST_F(TargetFieldLaneTest, LanesAfterChangesSinceTheRebuildFindTheDocumentedFirstHit) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0, 1);
    const auto between = [&](float low, float high) { return low + (high - low) * unit(random); };
    AddFormation({-6, 0}, 10, 10);
    for (TargetModel* target : targets) {
        if (unit(random) < 0.3f)
            core.SetHitShape(
                target, std::make_shared<EllipseCombatHitShape>(target->AimPosition().XY(),
                                                                Vector2{between(0.1f, 1.6f), between(0.1f, 0.6f)}));
        core.HitShapeFor(*target);
    }
    Rebuild();
    int found = 0;
    for (int round = 0; round < 2000; ++round) {
        TargetModel* changed = targets[random() % targets.size()];
        const Vector3 offset{between(-1.5f, 1.5f), between(-1.5f, 1.5f), 0};
        switch (random() % 8) {
            case 0:
                changed->SetPosition(changed->Position() + offset);
                break;
            case 1:
                changed->SetVisualPosition(changed->Position() + offset);
                break;
            case 2:
                changed->MoveWithCollisionSweep(offset);
                break;
            case 3:
                if (auto* circle = dynamic_cast<CircleCombatHitShape*>(&core.HitShapeFor(*changed)))
                    circle->SetRadius(between(0.1f, 1.5f));
                break;
            case 4:
                core.SetHitShape(
                    changed, std::make_shared<CircleCombatHitShape>(changed->AimPosition().XY(), between(0.1f, 1.2f)));
                break;
            case 5:
                if (round % 40 == 0) Rebuild();
                break;
            default:
                break;  // lanes with nothing changed in between
        }
        const Vector2 from{between(-8, 7), between(-3, 10)};
        const float width = between(0, 0.6f);
        const Targets excluded{targets[random() % targets.size()]};
        Vector2 ignored;
        if (DocumentedHit(from, width, excluded, ignored) != nullptr) ++found;
        SCOPED_TRACE(round);
        ExpectDocumented(from, width, excluded);
    }
    EXPECT_GT(found, 1000);  // enough of the lanes hit for the comparison to mean something
}

// As a walk over the ray's cells would, a lane makes the shapes of the selectable targets there, even those
// off the lane: a shape made later would take the target's radius of then.
TEST_F(TargetFieldLaneTest, ALaneMakesTheShapesOfItsCellsEvenOffTheLane) {
    TargetModel* ahead = Add({0.3f, 3, 0});
    TargetModel* aside = Add({2.2f, 6, 0});  // the same cell column, far from the lane
    TargetModel* locked = Add({2.2f, 4, 0}, nullptr, false);
    TargetModel* beyond = Add({6, 3, 0});  // another cell column
    core.HitShapeFor(*ahead);
    core.RebuildGrid();
    TargetModel* hit = nullptr;
    Vector3 point;
    ASSERT_TRUE(core.TryFirstHitUnlimited({0.3f, 0, 0}, Vector3::Up(), 0.34f, {}, hit, point));
    EXPECT_EQ(hit, ahead);
    CombatHitShape* shape = nullptr;
    EXPECT_TRUE(core.TryGetHitShape(aside, shape));
    EXPECT_FALSE(core.TryGetHitShape(locked, shape));
    EXPECT_FALSE(core.TryGetHitShape(beyond, shape));
}

}  // namespace
}  // namespace quorbit
