/*
 * Registers targets with a TargetFieldCore, runs its searches and damage calls and checks which
 * targets answer, in which order, and how its counters follow. A target made by the fixture's Add
 * has a handler that appends it to hits, so one list shows both who was damaged and in what
 * sequence. RebuildGrid must come before queries that read the grid, which know a target by its
 * cells at that moment; endless lines go by where the targets stand now. The last tests concern
 * the hit shapes the core stores or makes on demand, ending with a random run against a plain
 * reference search.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "presentation/TargetView.h"
#include "support/EngineTest.h"
#include "world/combat/CellMaskCombatHitShape.h"
#include "world/combat/CircleCombatHitShape.h"
#include "world/combat/EllipseCombatHitShape.h"
#include "world/targets/TargetFieldCore.h"

namespace quorbit {
namespace {

using engine::Vector3;
using Targets = std::vector<TargetModel*>;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A nearest query from the origin: its exclusions, its bound (distance or cells) and its answer.
struct NearestCase {
    const char* name;
    Targets excluded;
    // Zero or less means no bound for Nearest, but no step at all for NearestInCellRange, where
    // infinity counts as no step too.
    float bound;
    TargetModel* expected;
};

// A core of cell size 2.5 whose targets record every hit they take, in order.
class TargetFieldCoreTest : public testing_support::EngineTest {
protected:
    TargetModel* Add(Vector3 position, double hp = 1, float radius = 0.4f, bool selectable = true) {
        auto target = std::make_shared<TargetModel>(BigNumber::FromDouble(hp), position, BigNumber::Zero, "", radius);
        // Taken before the move below, which hands the only shared pointer to the core. From then
        // on the core keeps the target alive, and the raw pointer is good until Clear unless a
        // test holds a share of its own.
        TargetModel* model = target.get();
        model->Damaged.Add([this](TargetModel& hit, BigNumber, DamageTextKind) { hits.push_back(&hit); });
        core.Add(std::move(target), nullptr, selectable);
        return model;
    }
    TargetModel* AddCell(Vector3 position, int column, int row, int group = 1) {
        TargetModel* target = Add(position);
        target->SetCombatCell({group, column, row, 9, 9});
        return target;
    }
    // A boss of `columns` parts in a row, one unit each, centred on position.
    TargetModel* AddRow(Vector3 position, int columns, double hp) {
        // Every '1' is a part hit on its own, so a single attack can damage this target several
        // times. The mask takes the place of the circle that the target's radius would give.
        TargetModel* target = Add(position, hp);
        const std::vector<std::string> rows{std::string(columns, '1')};
        core.SetHitShape(target, std::make_shared<CellMaskCombatHitShape>(CombatCellMask::FromRows(rows),
                                                                          position.XY(), engine::Vector2{1, 1}));
        return target;
    }
    int HitsOn(const TargetModel* target) const { return static_cast<int>(std::count(hits.begin(), hits.end(), target)); }

    TargetFieldCore core{2.5f};
    Targets hits;
};

TEST_F(TargetFieldCoreTest, NearestMeasuresToTheShapeEdgeWithinTheBound) {
    // Edges, not centres, are measured: 4 − 1 = 3 and 4.01 − 1 = 3.01. A bound of 3 includes the
    // first and leaves out the second.
    TargetModel* edgeAtThree = Add({4, 0, 0}, 1, 1);
    TargetModel* edgeAtThreeOhOne = Add({0, -4.01f, 0}, 1, 1);
    TargetModel* far = Add({100, 0, 0});
    core.RebuildGrid();
    const NearestCase cases[] = {
        {"unbounded", {}, 0, edgeAtThree},
        {"edge exactly at the bound", {}, 3, edgeAtThree},
        {"edge just past the bound", {edgeAtThree}, 3, nullptr},
        {"unbounded past an exclusion", {edgeAtThree}, 0, edgeAtThreeOhOne},
        {"infinite bound scans everything", {edgeAtThree, edgeAtThreeOhOne}, kInfinity, far},
        {"absent exclusions are ignored", {nullptr}, -1, edgeAtThree},
    };
    for (const NearestCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core.Nearest({0, 0, 0}, c.excluded, c.bound), c.expected);
    }
    EXPECT_EQ(core.Nearest({0, 0, 0}), edgeAtThree);
}

TEST_F(TargetFieldCoreTest, NearestTiesKeepTheEarlierCandidate) {
    // Both edges are 1.6 away, so the visiting order decides: a later candidate must be strictly
    // nearer to replace the one held.
    TargetModel* above = Add({0, 2, 0});
    TargetModel* below = Add({0, -2, 0});
    core.RebuildGrid();
    EXPECT_EQ(core.Nearest({0, 0, 0}, {}, 0), above);   // registration order
    EXPECT_EQ(core.Nearest({0, 0, 0}, {}, 10), below);  // the grid lists the lower cell row first
}

TEST_F(TargetFieldCoreTest, ALockedTargetIsLeftAloneUntilReleased) {
    // Locked is not broken: the target counts as alive, but searches and damage calls pass it by,
    // although it stands right in their reach.
    TargetModel* locked = Add({0, 1, 0}, 100, 0.4f, false);
    core.RebuildGrid();
    TargetModel* hit = nullptr;
    Vector3 point;
    EXPECT_EQ(core.Nearest({0, 0, 0}), nullptr);
    EXPECT_EQ(core.RandomTarget(), nullptr);
    EXPECT_FALSE(core.TryFirstHit({0, 0, 0}, {0, 1, 0}, 5, 0.1f, {}, hit, point));
    core.Area({0, 1, 0}, 2, BigNumber::One);
    core.Line({0, 0, 0}, {0, 1, 0}, 5, 0.1f, BigNumber::One);
    core.DamageAll(BigNumber::One);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(core.SelectableCount(), 0);
    EXPECT_EQ(core.AliveCount(), 1);

    core.SetSelectable(locked, true);
    EXPECT_EQ(core.Nearest({0, 0, 0}), locked);
    EXPECT_EQ(core.RandomTarget(), locked);
    core.DamageAll(BigNumber::One);
    EXPECT_EQ(hits, (Targets{locked}));
}

TEST_F(TargetFieldCoreTest, ATargetLockedTwiceIsReleasedOnceAndOthersStayLocked) {
    TargetModel* first = Add({0, 1, 0});
    TargetModel* second = Add({1, 1, 0});
    core.SetSelectable(first, false);
    core.SetSelectable(first, false);
    core.SetSelectable(second, false);
    core.SetSelectable(first, true);
    EXPECT_TRUE(core.IsSelectable(first));
    EXPECT_FALSE(core.IsSelectable(second));
    core.SetSelectable(first, true);
    EXPECT_FALSE(core.IsSelectable(second)) << "releasing an unlocked target frees no other";
    core.SetSelectable(second, true);
    EXPECT_EQ(core.SelectableCount(), 2);
}

// A formation of one group: the anchor at the origin, the rest by cell.
class TargetFieldCoreCellTest : public TargetFieldCoreTest {
protected:
    void SetUp() override {
        TargetFieldCoreTest::SetUp();
        anchor = AddCell({0, 0, 0}, 2, 2);
        right = AddCell({1.2f, 0, 0}, 3, 2);       // Manhattan 1, Chebyshev 1
        diagonal = AddCell({1.2f, 1.2f, 0}, 3, 3);  // Manhattan 2, Chebyshev 1
        corner = AddCell({2.4f, 2.4f, 0}, 4, 4);    // Manhattan 4, Chebyshev 2
        beyond = AddCell({3.6f, 3.6f, 0}, 5, 5);    // Chebyshev 3
        // Closer to the anchor than right, 0.5 against 1.2, and on the anchor's own column and
        // row, so its group alone keeps it out of the answers.
        otherGroup = AddCell({0.5f, 0, 0}, 2, 2, 2);
        core.RebuildGrid();
    }
    TargetModel *anchor, *right, *diagonal, *corner, *beyond, *otherGroup;
};

TEST_F(TargetFieldCoreCellTest, NearestInCellRangeFloorsTheRangeAndCountsManhattanSteps) {
    // Steps are counted from the anchor's cell (2, 2) even while the anchor is excluded: 3.9
    // becomes 3 and the corner is |4 − 2| + |4 − 2| = 4 steps away. Counted from right or
    // diagonal, three steps would have reached it.
    const NearestCase cases[] = {
        {"1.9 reaches one step", {anchor}, 1.9f, right},
        {"2.5 reaches the diagonal", {anchor, right}, 2.5f, diagonal},
        {"3.9 is still not 4", {anchor, right, diagonal}, 3.9f, nullptr},
        {"infinity is no step", {}, kInfinity, anchor},
        {"infinity past an excluded anchor", {anchor}, kInfinity, nullptr},
        {"negative is no step", {}, -2, anchor},
    };
    for (const NearestCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core.NearestInCellRange({0, 0, 0}, c.excluded, c.bound), c.expected);
    }
}

TEST_F(TargetFieldCoreCellTest, ABrokenExcludedTargetStillAnchorsTheCellRange) {
    corner->Damage(BigNumber::One);
    TargetModel* noCell = Add({0, 0, 0});
    // Anchored on the corner's cell (4, 4), the diagonal (3, 3) is two steps away and the right one three.
    const Targets excluded{nullptr, noCell, corner};
    // beyond at (5, 5) is two steps from the corner as well; diagonal is registered earlier and
    // stands nearer the point, 1.7 against 5.1. noCell stands on the point itself but has no cell
    // to count from.
    EXPECT_EQ(core.NearestInCellRange({0, 0, 0}, excluded, 2), diagonal);
    EXPECT_EQ(core.NearestInCellRange({0, 0, 0}, excluded, 1), nullptr);
}

TEST_F(TargetFieldCoreCellTest, AreaInCellRangeCeilsTheRangeAndCountsChebyshevSteps) {
    // 1.1 becomes 2, and the corner at max(2, 2) = 2 is just inside; rounding down would have left
    // it out. beyond at 3 is outside, and otherGroup is passed by although it stands 0.4 from the
    // point.
    core.AreaInCellRange({0.1f, 0, 0}, 1.1f, BigNumber::One);
    EXPECT_EQ(hits, (Targets{anchor, right, diagonal, corner}));
    hits.clear();
    TargetModel* next = AddCell({4.8f, 4.8f, 0}, 6, 6);
    core.AreaInCellRange({4.8f, 4.8f, 0}, kInfinity, BigNumber::One);  // no step: the anchor alone
    EXPECT_EQ(hits, (Targets{next}));
}

TEST_F(TargetFieldCoreTest, WithoutCellsTheCellRangesFallBackToGeometry) {
    TargetModel* close = Add({0.05f, 0, 0}, 3, 0.01f);
    TargetModel* away = Add({1, 0, 0}, 3, 0.01f);
    core.RebuildGrid();
    // No formation grid: nothing is within a cell range, and the area is the 0.2 square.
    EXPECT_EQ(core.NearestInCellRange({0, 0, 0}, {}, 5), nullptr);
    // The range of 5 is not used as a distance: a square 0.2 wide reaches 0.1 to each side, past
    // close at 0.05 and well short of away at 1.
    core.AreaInCellRange({0, 0, 0}, 5, BigNumber::One);
    EXPECT_EQ(hits, (Targets{close}));
    EXPECT_EQ(HitsOn(away), 0);
}

TEST_F(TargetFieldCoreTest, NearestForwardInBandTakesTheSmallestStepAhead) {
    Add({0, 0, 0});                     // level with the origin
    Add({0.5f, -1, 0});                 // behind
    TargetModel* far = Add({-1, 4, 0});
    TargetModel* near = Add({0.9f, 2, 0});
    Add({3, 1, 0});                     // outside the band
    TargetModel* sameStep = Add({-0.9f, 2, 0});
    // near and sameStep are both 2 ahead in y; the one registered first is kept. The band's two
    // edges may come in either order, as the next call shows with −1 first, and far at x −1 is on
    // the edge and still counts.
    EXPECT_EQ(core.NearestForwardInBand({0, 0, 0}, 1, -1), near);
    EXPECT_EQ(core.NearestForwardInBand({0, 3, 0}, -1, 1), far);
    EXPECT_NE(sameStep, nullptr);
    EXPECT_EQ(core.NearestForwardInBand({0, 5, 0}, -1, 1), nullptr);
}

TEST_F(TargetFieldCoreTest, FirstHitsAlongASegmentAndARay) {
    TargetModel* farther = Add({0, 6, 0});
    TargetModel* nearer = Add({0, 2, 0});
    TargetModel* behind = Add({0, -3, 0});
    TargetModel* distant = Add({0, 60, 0});
    core.RebuildGrid();
    TargetModel* target = nullptr;
    Vector3 point;
    EXPECT_TRUE(core.TryFirstHit({0, 0, 5}, {0, 2, 0}, 10, 0.1f, {}, target, point));
    EXPECT_EQ(target, nearer);
    // The width adds to the target's radius: 2 − 0.4 − 0.1 = 1.5. The z of 5 given with the start
    // is dropped from the point.
    EXPECT_NEAR(point.y, 1.5f, 1e-4f);
    EXPECT_EQ(point.z, 0);
    EXPECT_TRUE(core.TryFirstHit({0, 0, 0}, {0, 1, 0}, 10, 0.1f, Targets{nearer}, target, point));
    EXPECT_EQ(target, farther);

    EXPECT_TRUE(core.TryFirstHitUnlimited({0, 7, 0}, {0, 1, 0}, 0.1f, {}, target, point));
    EXPECT_EQ(target, distant);
    EXPECT_TRUE(core.TryFirstHitUnlimited({0, 0, 0}, {0, -1, 0}, 0, {}, target, point));
    EXPECT_EQ(target, behind);
    EXPECT_FALSE(core.TryFirstHitUnlimited({0, 61, 0}, {0, 1, 0}, 0.1f, {}, target, point));

    struct Case {
        const char* name;
        Vector3 dir;
        float length;
    };
    const Case degenerate[] = {{"no length", {0, 1, 0}, 0}, {"a direction too short", {0, 0.005f, 0}, 10}};
    for (const Case& c : degenerate) {
        SCOPED_TRACE(c.name);
        // Filled in beforehand to show that a refused query clears the target and sets the point
        // to its start, so a caller does not read an older hit.
        target = farther;
        EXPECT_FALSE(core.TryFirstHit({0, 1, 0}, c.dir, c.length, 0.1f, {}, target, point));
        EXPECT_EQ(target, nullptr);
        EXPECT_EQ(point, (Vector3{0, 1, 0}));
    }
    EXPECT_FALSE(core.TryFirstHitUnlimited({0, 1, 0}, {0, 0.005f, 0}, 0.1f, {}, target, point));
    EXPECT_EQ(point, (Vector3{0, 1, 0}));
}

TEST_F(TargetFieldCoreTest, LinesDamageEveryTargetCrossedOrTheNearestHits) {
    // Registered top first, so the expected order from the bottom up is that of the line. Health 5
    // outlasts the four cases: bottom and middle lose 1 in each, and a target that broke would
    // drop out of the lists.
    TargetModel* top = Add({0, 6, 0}, 5);
    TargetModel* bottom = Add({0, 2, 0}, 5);
    TargetModel* middle = Add({0, 4, 0}, 5);
    Add({3, 4, 0}, 5);  // off the line
    core.RebuildGrid();
    struct Case {
        int maxHits;
        Targets damaged;
    };
    const Case cases[] = {{0, {bottom, middle, top}}, {-3, {bottom, middle, top}}, {2, {bottom, middle}},
                          {9, {bottom, middle, top}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxHits);
        hits.clear();
        std::vector<float> points;
        core.Line({0, 0, 0}, {0, 1, 0}, 10, 0.1f, BigNumber::One, c.maxHits, [&](Vector3 p) { points.push_back(p.y); });
        EXPECT_EQ(hits, c.damaged);
        ASSERT_EQ(points.size(), c.damaged.size());
        EXPECT_NEAR(points[0], 1.5f, 1e-4f);
    }
}

TEST_F(TargetFieldCoreTest, AnEntryOfABrokenTargetUsesUpALineHitButNotAPierceHit) {
    struct Case {
        const char* name;
        bool pierce;
        int maxHits;
        int bossHits, nextHits;
    };
    // The boss has two entries on the line and one health. A line with a budget of 2 spends its
    // second hit on the part behind the break and stops short of next; a pierce does not count
    // that entry. A budget of 0 means one hit for Pierce and no limit for Line.
    const Case cases[] = {
        {"line", false, 2, 1, 0},
        {"pierce", true, 2, 1, 1},
        {"pierce of at least one", true, 0, 1, 0},
        {"line without a budget", false, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core.Clear();
        hits.clear();
        TargetModel* boss = AddRow({0, 0, 0}, 2, 1);  // parts at x -0.5 and 0.5, broken by the first
        TargetModel* next = Add({3, 0, 0}, 5);
        core.RebuildGrid();
        if (c.pierce) {
            core.Pierce({-5, 0, 0}, {1, 0, 0}, 12, 0.1f, BigNumber::One, c.maxHits);
        } else {
            core.Line({-5, 0, 0}, {1, 0, 0}, 12, 0.1f, BigNumber::One, c.maxHits);
        }
        EXPECT_EQ(HitsOn(boss), c.bossHits);
        EXPECT_EQ(HitsOn(next), c.nextHits);
    }
}

TEST_F(TargetFieldCoreTest, EndlessLinesReachEveryTargetAheadAsItStandsNow) {
    TargetModel* near = Add({0, 10, 0}, 5);
    TargetModel* far = Add({0, 40, 0}, 5);
    TargetModel* behind = Add({0, -5, 0}, 5);
    TargetModel* moved = Add({8, 0, 0}, 5);
    core.RebuildGrid();
    moved->SetPosition({0, 25, 0});  // after the rebuild: only an endless line finds it

    core.Pierce({0, 0, 0}, {0, 1, 0}, kInfinity, 0.1f, BigNumber::One, 2);
    // With a budget the hits come nearest first: near at 10, then moved at its present 25, and far
    // at 40 is left out.
    EXPECT_EQ(hits, (Targets{near, moved}));
    hits.clear();
    std::vector<float> points;
    core.Line({0, 0, 0}, {0, 1, 0}, kInfinity, 0.1f, BigNumber::One, 0, [&](Vector3 p) { points.push_back(p.y); });
    // Without a budget the order is that of registration, so far at 40 precedes moved at 25.
    EXPECT_EQ(hits, (Targets{near, far, moved}));
    EXPECT_EQ(HitsOn(behind), 0);
    // The second point belongs to far: 40 − 0.4 − 0.1 = 39.5.
    EXPECT_NEAR(points[1], 39.5f, 1e-3f);
    hits.clear();
    core.Line({0, 50, 0}, {0, 1, 0}, kInfinity, 0.1f, BigNumber::One, 1);  // everything behind
    // A negative infinite length is not a line backwards: behind stays unhit.
    core.Line({0, 0, 0}, {0, 1, 0}, -kInfinity, 0.1f, BigNumber::One);
    EXPECT_TRUE(hits.empty());
}

TEST_F(TargetFieldCoreTest, AreaHitsEveryTouchedPartAndStopsAtTheBreak) {
    TargetModel* sturdy = AddRow({0, 0, 0}, 3, 10);
    TargetModel* fragile = AddRow({0, 3, 0}, 3, 1);
    TargetModel* outside = Add({9, 0, 0});
    core.RebuildGrid();
    // All six parts lie within 3 of the point. sturdy takes a hit on each of its three; fragile
    // breaks at the first, and its other two parts add nothing.
    core.Area({0, 1.5f, 0}, 3, BigNumber::One);
    EXPECT_EQ(HitsOn(sturdy), 3);
    EXPECT_EQ(HitsOn(fragile), 1);
    EXPECT_EQ(HitsOn(outside), 0);
    hits.clear();
    core.Area({0, 0, 0}, -1, BigNumber::One);  // a negative radius touches nothing but the point
    EXPECT_EQ(HitsOn(sturdy), 1);
}

TEST_F(TargetFieldCoreTest, CountersFollowViewsBreaksAndClear) {
    TargetView first, second;
    TargetModel* a = Add({0, 0, 0});
    TargetModel* b = Add({1, 0, 0});
    TargetModel* c = Add({2, 0, 0});
    TargetModel* d = Add({3, 0, 0});
    EXPECT_EQ(core.AliveWithoutViewCount(), 4);
    core.SetView(a, &first);
    core.SetView(b, &second);
    EXPECT_EQ(core.AliveWithoutViewCount(), 2);
    EXPECT_EQ(core.ActiveViews().size(), 2u);
    TargetView* view = nullptr;
    EXPECT_TRUE(core.TryGetView(b, view));
    EXPECT_EQ(view, &second);
    core.RemoveView(b);
    EXPECT_FALSE(core.HasView(b));
    // The slot keeps its place at b's index and is emptied, so later views do not move up.
    EXPECT_EQ(core.Views()[1], nullptr);
    EXPECT_EQ(core.AliveWithoutViewCount(), 3);

    a->Damage(BigNumber::One);  // with a view: only the alive count falls
    c->Damage(BigNumber::One);
    EXPECT_EQ(core.AliveCount(), 2);
    // b, whose view was removed, and d remain; c left the count when it broke, while a had a view
    // and was not in it.
    EXPECT_EQ(core.AliveWithoutViewCount(), 2);
    EXPECT_FLOAT_EQ(core.HealthProgress(), 0.5f);
    EXPECT_FALSE(core.AllBroken());
    core.SetView(a, nullptr);  // a broken target adds nothing
    EXPECT_EQ(core.AliveWithoutViewCount(), 2);

    // Shares ownership so that d outlives Clear; the damage after it must not reach the counters,
    // or they would fall below zero.
    const std::shared_ptr<TargetModel> kept = d->shared_from_this();
    core.Clear();
    kept->Damage(BigNumber::One);
    EXPECT_EQ(core.AliveCount(), 0);
    EXPECT_EQ(core.AliveWithoutViewCount(), 0);
    EXPECT_FLOAT_EQ(core.HealthProgress(), 0);
    EXPECT_TRUE(core.Targets().empty());
    EXPECT_TRUE(core.AllBroken());
}

// The stage field's break handler runs before the core's and takes the view away first.
TEST_F(TargetFieldCoreTest, AViewRemovedByAnEarlierBreakHandlerLeavesTheWithoutViewCountExact) {
    TargetView seen, kept;
    const auto MakeTarget = [this](float x) {
        auto target = std::make_shared<TargetModel>(BigNumber::One, Vector3{x, 0, 0}, BigNumber::Zero, "", 0.4f);
        // Handlers run in the order they were added, so this one has to be subscribed before
        // core.Add.
        target->Broken.Add([this](TargetModel& broken) { core.RemoveView(&broken); });
        core.Add(target, nullptr, true);
        return target.get();
    };
    TargetModel* viewed = MakeTarget(0);
    TargetModel* unseen = MakeTarget(1);
    TargetModel* other = MakeTarget(2);
    core.SetView(viewed, &seen);
    core.SetView(other, &kept);
    ASSERT_EQ(core.AliveWithoutViewCount(), 1);

    viewed->Damage(BigNumber::One);
    // When the core's handler runs, viewed has already lost its view; counting it out as one
    // without a view would take the count to 0.
    EXPECT_EQ(core.AliveWithoutViewCount(), 1);  // the unseen one
    unseen->Damage(BigNumber::One);
    EXPECT_EQ(core.AliveWithoutViewCount(), 0);
    core.RemoveView(other);
    EXPECT_EQ(core.AliveWithoutViewCount(), 1);
    EXPECT_EQ(core.AliveCount(), 1);
}

TEST_F(TargetFieldCoreTest, ABrokenTargetAddedLaterCountsNowhere) {
    // Broken before it is added, so no further break will come to take it out of a count; neither
    // Add nor RemoveView may put it in.
    const auto broken = std::make_shared<TargetModel>(BigNumber::One, Vector3{}, BigNumber::Zero, "", 0.4f);
    broken->Damage(BigNumber::One);
    TargetView view;
    core.Add(broken, &view, true);
    core.RemoveView(broken.get());
    EXPECT_EQ(core.AliveCount(), 0);
    EXPECT_EQ(core.AliveWithoutViewCount(), 0);
}

TEST_F(TargetFieldCoreTest, ATargetAddedTwiceIsWatchedOnceAndLeftAloneByClear) {
    const auto target = std::make_shared<TargetModel>(BigNumber::One, engine::Vector3{}, BigNumber::Zero, "", 0.2f, 0);
    core.Add(target, nullptr, true);
    core.Add(target, nullptr, true);
    // A second handler would take the target out of the counters twice when it broke.
    EXPECT_EQ(target->Broken.Count(), 1u);
    core.Clear();
    EXPECT_EQ(target->Broken.Count(), 0u);  // no handler left to call a core that may be gone
}

TEST_F(TargetFieldCoreTest, HealthProgressCountsBrokenTargets) {
    for (int i = 0; i < 4; ++i) Add({static_cast<float>(i), 0, 0});
    core.Targets()[2]->Damage(BigNumber::One);
    EXPECT_FLOAT_EQ(core.HealthProgress(), 0.25f);
    EXPECT_EQ(core.SelectableCount(), 3);
    core.DamageAll(BigNumber::FromLong(5));
    EXPECT_TRUE(core.AllBroken());
    // One hit from the damage above and three from DamageAll, which leaves the broken target
    // alone.
    EXPECT_EQ(hits.size(), 4u);
}

TEST_F(TargetFieldCoreTest, HitShapesAreStoredOrMadeOnceAndFollowTheirTargets) {
    TargetModel* target = Add({1, 1, 0}, 1, 0.7f);
    CombatHitShape* shape = nullptr;
    EXPECT_FALSE(core.TryGetHitShape(target, shape));
    // Made on the first call and kept: a second call returns the same object, while TryGetHitShape
    // makes none.
    CombatHitShape& fallback = core.HitShapeFor(*target);
    EXPECT_EQ(&core.HitShapeFor(*target), &fallback);
    target->SetPosition({4, 1, 0});
    EXPECT_TRUE(core.TryGetHitShape(target, shape));
    EXPECT_EQ(shape->Center(), (engine::Vector2{4, 1}));
    core.SetHitShape(target, nullptr);
    EXPECT_FALSE(core.TryGetHitShape(target, shape));
}

// The grid keeps each target's shape slot from the rebuild: a shape stored, replaced or removed after it is
// still the one a first hit tests.
TEST_F(TargetFieldCoreTest, AFirstHitTestsTheShapeStoredSinceTheRebuild) {
    TargetModel* target = Add({0, 2, 0}, 1, 0.4f);
    core.RebuildGrid();
    TargetModel* hit = nullptr;
    Vector3 point;
    // With no width the hit point is the circle's lowest point, 2 − radius: 1.6 for 0.4 and 1.0
    // for 1. After the removal the target's own radius gives 1.6 again. No RebuildGrid comes
    // between the calls.
    const auto firstHitY = [&] {
        EXPECT_TRUE(core.TryFirstHit({0, 0, 0}, {0, 1, 0}, 5, 0, {}, hit, point));
        EXPECT_EQ(hit, target);
        return point.y;
    };
    EXPECT_NEAR(firstHitY(), 1.6f, 1e-4f);  // the circle made on first use
    core.SetHitShape(target, std::make_shared<CircleCombatHitShape>(engine::Vector2{0, 2}, 1.0f));
    EXPECT_NEAR(firstHitY(), 1.0f, 1e-4f);
    core.SetHitShape(target, nullptr);
    EXPECT_NEAR(firstHitY(), 1.6f, 1e-4f);
}

// A target of the step's cells whose slot is empty is visited however far it stands, so its shape is made;
// once the grid has seen every slot filled, a slot emptied again is visited again.
TEST_F(TargetFieldCoreTest, AFirstHitMakesTheShapesOfItsCellsEvenOutOfReach) {
    TargetModel* near = Add({0.5f, 2, 0});
    // Its circle would begin at x 1.6, a whole unit past the step's edge at 0.6, so the empty slot
    // is the sole reason to visit it.
    TargetModel* far = Add({2, 0.5f, 0});  // the same cell, far from the step
    core.RebuildGrid();
    CombatHitShape* shape = nullptr;
    TargetModel* hit = nullptr;
    Vector3 point;
    const auto step = [&] {
        EXPECT_TRUE(core.TryFirstHit({0.5f, 0, 0}, {0, 1, 0}, 2.4f, 0.1f, {}, hit, point));
        EXPECT_EQ(hit, near);
    };
    step();
    EXPECT_TRUE(core.TryGetHitShape(far, shape));
    step();  // every slot filled now
    core.SetHitShape(far, nullptr);
    EXPECT_FALSE(core.TryGetHitShape(far, shape));
    step();
    EXPECT_TRUE(core.TryGetHitShape(far, shape));
}

// Equal path times keep the grid's order: the column first, then registration.
TEST_F(TargetFieldCoreTest, AFirstHitTieGoesToTheEarlierCellColumn) {
    // No shape exists at the rebuild, so each target lies in the one cell of its position: 2.7 /
    // 2.5 gives column 1, 2.3 / 2.5 column 0. As circles of 0.3 all three would touch both
    // columns, and registration order would make right win.
    TargetModel* right = Add({2.7f, 2, 0}, 1, 0.3f);  // column 1
    TargetModel* left = Add({2.3f, 2, 0}, 1, 0.3f);   // column 0, registered later
    TargetModel* twin = Add({2.3f, 2, 0}, 1, 0.3f);   // the same place, registered last
    core.RebuildGrid();
    TargetModel* hit = nullptr;
    Vector3 point;
    for (int pass = 0; pass < 2; ++pass) {  // the second with every shape made
        EXPECT_TRUE(core.TryFirstHit({2.5f, 0, 0}, {0, 1, 0}, 4, 0.1f, {}, hit, point));
        EXPECT_EQ(hit, left);
    }
    EXPECT_TRUE(core.TryFirstHit({2.5f, 0, 0}, {0, 1, 0}, 4, 0.1f, Targets{left}, hit, point));
    EXPECT_EQ(hit, twin);
    EXPECT_TRUE(core.TryFirstHit({2.5f, 0, 0}, {0, 1, 0}, 4, 0.1f, Targets{left, twin}, hit, point));
    EXPECT_EQ(hit, right);
}

// Targets moved, resized or given other shapes since the rebuild are found by a first hit exactly as by
// testing every candidate of their rebuild cells where they stand now, however the queries and changes
// interleave: what a query passes by must stay out of reach.
TEST_F(TargetFieldCoreTest, AFirstHitAfterChangesSinceTheRebuildMatchesTestingEveryCellCandidate) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(0, 1);
    const auto between = [&](float low, float high) { return low + (high - low) * unit(random); };
    // The core and the reference hold the same shape objects, so a radius changed in place is seen
    // by both, while a replaced shape has to be stored in both.
    TargetHitShapes shapes;  // the same shapes as the core's, for the reference grid
    std::vector<TargetModel*> targets;
    const auto shapeAt = [&](engine::Vector2 center) -> std::shared_ptr<CombatHitShape> {
        if (unit(random) < 0.3f)
            return std::make_shared<EllipseCombatHitShape>(center,
                                                           engine::Vector2{between(0.1f, 0.8f), between(0.1f, 0.8f)});
        return std::make_shared<CircleCombatHitShape>(center, between(0.1f, 0.7f));
    };
    for (int i = 0; i < 60; ++i) {
        // Every sixth a twin of the one before, for ties.
        const Vector3 position = i % 6 == 5 ? targets.back()->Position() : Vector3{between(-6, 6), between(-6, 6), 0};
        TargetModel* target = Add(position, 1e9);
        targets.push_back(target);
        shapes[target] = shapeAt(position.XY());
        core.SetHitShape(target, shapes[target]);
    }
    // The documented candidates, worked out apart from the grid: the cells each target's swept bounds touched
    // at the rebuild, met by the query's cell box, in the order of the first cell met (column, then row), then
    // registration.
    struct CellRange {
        int minX, minY, maxX, maxY;
    };
    // Must use the core's cell size of 2.5 and round down: −0.1 belongs to cell −1.
    const auto cellOf = [](float value) { return static_cast<int>(std::floor(value / 2.5f)); };
    std::vector<CellRange> rebuildCells;
    // The core's cells and the reference's record of them have to be laid at the same moment, from
    // the same positions; otherwise the two would start from different candidates.
    const auto rebuild = [&] {
        core.RebuildGrid();
        rebuildCells.clear();
        for (TargetModel* target : targets) {
            CombatHitShape& shape = *shapes[target];
            SynchronizeHitShape(shape, *target);
            const engine::Rect now = shape.WorldBounds(), before = shape.PreviousWorldBounds();
            // The union of present and previous bounds covers the whole sweep: a target moved from
            // column 0 to column 3 is also recorded in 1 and 2.
            rebuildCells.push_back({cellOf(std::min(now.x, before.x)), cellOf(std::min(now.y, before.y)),
                                    cellOf(std::max(now.XMax(), before.XMax())),
                                    cellOf(std::max(now.YMax(), before.YMax()))});
        }
    };
    rebuild();
    // A plain search without shortcuts: it gathers the targets whose rebuild cells meet the
    // query's box, sorts them and tests each where it stands now. With no hit, found is null and
    // point is left untouched.
    const auto referenceHit = [&](engine::Vector2 from, engine::Vector2 dir, float length, float width,
                                  TargetModel*& found, engine::Vector2& point) {
        const engine::Vector2 to = from + dir * length;
        const CellRange box{cellOf(std::min(from.x, to.x) - width), cellOf(std::min(from.y, to.y) - width),
                            cellOf(std::max(from.x, to.x) + width), cellOf(std::max(from.y, to.y) + width)};
        std::vector<std::tuple<int, int, std::size_t>> order;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const CellRange& cells = rebuildCells[i];
            if (cells.minX > box.maxX || cells.maxX < box.minX || cells.minY > box.maxY || cells.maxY < box.minY)
                continue;
            // The key is the first cell shared with the box: cells 0..2 met by a box starting at 1
            // sort under column 1. The index comes last and settles twins by registration.
            order.emplace_back(std::max(cells.minX, box.minX), std::max(cells.minY, box.minY), i);
        }
        std::sort(order.begin(), order.end());
        found = nullptr;
        float best = kInfinity;
        std::vector<CombatHit> hits;
        for (const auto& [x, y, index] : order) {
            TargetModel* candidate = targets[index];
            CombatHitShape& shape = *shapes[candidate];
            SynchronizeHitShape(shape, *candidate);
            if (shape.CollectSegmentHits(from, to, width, hits) == 0) continue;
            // PathTime is a share of the segment, so times the length it is a distance. Strictly
            // less keeps the earlier candidate in a tie.
            if (const float along = hits.front().PathTime * length; along < best) {
                best = along;
                found = candidate;
                point = hits.front().Point;
            }
        }
    };
    int found = 0;
    for (int round = 0; round < 3000; ++round) {
        TargetModel* changed = targets[random() % targets.size()];
        const Vector3 offset{between(-1.5f, 1.5f), between(-1.5f, 1.5f), 0};
        // Six kinds of change, a rare rebuild and a pause come up with equal chance. The test
        // reports to the core a replaced shape, but not a move or a radius changed in place, so
        // the query has to notice those by itself.
        switch (random() % 8) {
            case 0: changed->SetPosition(changed->Position() + offset); break;
            case 1: changed->SetVisualPosition(changed->Position() + offset); break;
            case 2: changed->ClearVisualPosition(); break;
            case 3: changed->MoveWithCollisionSweep(offset); break;
            case 4:
                if (auto* circle = dynamic_cast<CircleCombatHitShape*>(shapes[changed].get()))
                    circle->SetRadius(between(0.1f, 1.5f));
                break;
            case 5:
                shapes[changed] = shapeAt(changed->AimPosition().XY());
                core.SetHitShape(changed, shapes[changed]);
                break;
            case 6:
                // Allowed in 60 of the 3000 rounds and then at one chance in eight, so the grid is
                // rebuilt some seven or eight times and is out of date for most queries.
                if (round % 50 == 0) rebuild();
                break;
            default: break;  // queries with nothing changed in between
        }
        const engine::Vector2 from{between(-8, 8), between(-8, 8)};
        const float angle = between(0, 6.2832f);
        const engine::Vector2 dir{std::cos(angle), std::sin(angle)};
        const float length = between(0.05f, 3), width = between(0, 0.3f);
        TargetModel* expected = nullptr;
        engine::Vector2 expectedPoint;
        referenceHit(from, dir, length, width, expected, expectedPoint);
        TargetModel* hit = nullptr;
        Vector3 point;
        SCOPED_TRACE(round);
        ASSERT_EQ(core.TryFirstHit({from.x, from.y, 0}, {dir.x, dir.y, 0}, length, width, {}, hit, point),
                  expected != nullptr);
        ASSERT_EQ(hit, expected);
        if (expected != nullptr) {
            // Compared exactly, with no tolerance: both sides have to arrive at the same entry
            // into the same shape.
            EXPECT_EQ(point.XY(), expectedPoint);
            ++found;
        }
    }
    EXPECT_GT(found, 300);  // enough of the rounds hit for the comparison to mean something
}

}  // namespace
}  // namespace quorbit
