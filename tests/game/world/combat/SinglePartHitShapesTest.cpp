/*
 * Checks the hit shapes made of one circle or one ellipse: their bounds, closest point, and
 * segment, circle and area queries. A segment query moves the shot and the shape together, the
 * shape going from its previous centre to its current one, so the calls that place a shape affect
 * the result as much as the shot's path. The Collect calls return a hit count and leave the hit in
 * the caller's list. Tests shared by both shapes use a radius of 1 all round, so the same numbers
 * must hold for each.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "world/combat/CircleCombatHitShape.h"
#include "world/combat/EllipseCombatHitShape.h"

namespace quorbit {
namespace {

using engine::Vector2;

TEST(CircleCombatHitShape, RadiusIsStoredAsItsMagnitudeWithAFloor) {
    // The sign is dropped before the floor applies, so -2 becomes 2 and 0 becomes 0.001. The
    // ellipse treats its two radii separately.
    EXPECT_FLOAT_EQ(CircleCombatHitShape({}, -2).Radius(), 2);
    EXPECT_FLOAT_EQ(CircleCombatHitShape({}, 0).Radius(), 0.001f);
    EXPECT_EQ(EllipseCombatHitShape({}, {-2, 0}).Radii(), (Vector2{2, 0.001f}));
    const CircleCombatHitShape circle({1, 2}, 0.5f);
    EXPECT_EQ(circle.WorldBounds(), (engine::Rect{0.5f, 1.5f, 1, 1}));
}

TEST(CircleCombatHitShape, ClosestPointIsThePointInsideOrOnTheCircleToward) {
    const CircleCombatHitShape circle({1, 1}, 2);
    // Starts at a wrong index to show that the query writes part 0 itself.
    int part = 5;
    EXPECT_EQ(circle.ClosestPoint({2, 1}, part), (Vector2{2, 1}));
    EXPECT_EQ(part, 0);
    EXPECT_TRUE(engine::NearlyEqual(circle.ClosestPoint({1, 9}, part), {1, 3}));
    EXPECT_EQ(circle.ClosestPoint({1, 1}, part), (Vector2{1, 1}));
}

// The swept, circle and area queries of both single-part shapes, one fixture for each at the same place.
class SinglePartShapes : public testing::TestWithParam<bool> {
protected:
    std::unique_ptr<CombatHitShape> Shape(Vector2 center) const {
        if (GetParam()) return std::make_unique<EllipseCombatHitShape>(center, Vector2{1, 1});
        return std::make_unique<CircleCombatHitShape>(center, 1);
    }
    // The list starts with a leftover entry, so finding the new hit at hits[0] shows that a query
    // replaces old content instead of adding behind it.
    std::vector<CombatHit> hits{{7, {1, 1}, {}, 1}};
};

TEST_P(SinglePartShapes, SegmentHitsAtTheFirstContactOfTheGrownShape) {
    const auto shape = Shape({0, 0});
    // The shot's radius is added to the shape's, giving 2. Contact comes at x = -2, after 2 of 8
    // units, so the time is 0.25 and the point is the shot's centre, not a point on the outline.
    EXPECT_EQ(shape->CollectSegmentHits({-4, 0}, {4, 0}, 1, hits), 1);
    EXPECT_EQ(hits[0].PartIndex, 0);
    EXPECT_EQ(hits[0].Cell, MaskCell{});
    EXPECT_FLOAT_EQ(hits[0].PathTime, 0.25f);
    EXPECT_TRUE(engine::NearlyEqual(hits[0].Point, {-2, 0}));

    // A shot that starts inside hits at once, at its own starting point.
    EXPECT_EQ(shape->CollectSegmentHits({0.5f, 0}, {9, 9}, 0, hits), 1);
    EXPECT_EQ(hits[0].PathTime, 0);
    EXPECT_EQ(hits[0].Point, (Vector2{0.5f, 0}));

    EXPECT_EQ(shape->CollectSegmentHits({-4, 0}, {-2.5f, 0}, 0.5f, hits), 0);  // contact past the end
    EXPECT_EQ(shape->CollectSegmentHits({-4, 2.1f}, {4, 2.1f}, 1, hits), 0);
    EXPECT_EQ(shape->CollectSegmentHits({-4, 0}, {4, 0}, -5, hits), 1);  // a negative radius counts as 0
    // With the radius taken as 0, contact is at x = -1, after 3 of 8 units.
    EXPECT_FLOAT_EQ(hits[0].PathTime, 0.375f);
}

TEST_P(SinglePartShapes, SegmentSweepsTheShapeFromItsPreviousCentre) {
    const auto shape = Shape({-6, 0});
    shape->MoveTo({6, 0});  // crosses the shot's column within the frame
    EXPECT_EQ(shape->PreviousCenter(), (Vector2{-6, 0}));
    // Halfway through the frame both the shape and the shot are at the origin, though neither end
    // position of the shape touches the shot.
    EXPECT_EQ(shape->CollectSegmentHits({0, -1}, {0, 1}, 0, hits), 1);

    shape->CommitPosition();  // at rest at (6, 0): the shot misses
    EXPECT_EQ(shape->CollectSegmentHits({0, -1}, {0, 1}, 0, hits), 0);

    shape->Synchronize({0, 0}, {0, 0});
    // Teleport moves the previous centre too. A sweep starting from (0, 0) would have hit this
    // shot.
    shape->Teleport({6, 0});
    EXPECT_EQ(shape->PreviousCenter(), (Vector2{6, 0}));
    EXPECT_EQ(shape->CollectSegmentHits({0, -1}, {0, 1}, 0, hits), 0);

    // Moving along with the shot: no sweep.
    shape->Synchronize({-4, 3}, {4, 3});
    // Both move 8 units to the right, so they stay 3 apart, beyond the reach of 1 + 0.5.
    EXPECT_EQ(shape->CollectSegmentHits({-4, 0}, {4, 0}, 0.5f, hits), 0);
}

TEST_P(SinglePartShapes, TheFirstSegmentHitNeedsNoList) {
    const auto shape = Shape({0, 0});
    std::vector<CombatHit> scratch;
    CombatHit first;
    ASSERT_TRUE(shape->TryFirstSegmentHit({-4, 0}, {4, 0}, 1, scratch, first));
    EXPECT_FLOAT_EQ(first.PathTime, 0.25f);
    EXPECT_TRUE(engine::NearlyEqual(first.Point, {-2, 0}));
    EXPECT_EQ(first.PartIndex, 0);
    // One part can give just one hit, which goes straight to first without passing through the
    // list.
    EXPECT_TRUE(scratch.empty());
    EXPECT_FALSE(shape->TryFirstSegmentHit({-4, 2.1f}, {4, 2.1f}, 1, scratch, first));
}

TEST_P(SinglePartShapes, CircleAndAreaQueriesTouchTheOutline) {
    const auto shape = Shape({0, 0});
    // 2.5 - 1.5 = 1, so the circles just touch, and touching counts. The reported point lies on
    // the shape's outline.
    EXPECT_EQ(shape->CollectCircleHits({2.5f, 0}, 1.5f, hits), 1);
    EXPECT_EQ(hits[0].PathTime, 0);
    EXPECT_TRUE(engine::NearlyEqual(hits[0].Point, {1, 0}));
    EXPECT_EQ(shape->CollectCircleHits({2.6f, 0}, 1.5f, hits), 0);
    EXPECT_EQ(shape->CollectCircleHits({0.9f, 0}, -3, hits), 1);

    EXPECT_EQ(shape->CollectAreaHits({0.5f, -1, 2, 2}, hits), 1);
    // The hit point is the point of the area nearest to the shape's centre, or the centre itself
    // when the area contains it.
    EXPECT_EQ(hits[0].Point, (Vector2{0.5f, 0}));
    // The corner is about 1.06 from the centre, although the area overlaps the shape's bounding
    // box.
    EXPECT_EQ(shape->CollectAreaHits({0.75f, 0.75f, 2, 2}, hits), 0);  // its corner lies outside the outline
    EXPECT_EQ(shape->CollectAreaHits({-5, -5, 10, 10}, hits), 1);
    EXPECT_EQ(hits[0].Point, (Vector2{0, 0}));
}

INSTANTIATE_TEST_SUITE_P(CircleAndEllipse, SinglePartShapes, testing::Bool());

TEST(EllipseCombatHitShape, SegmentAndCircleGrowBothRadiiButAreaDoesNot) {
    const EllipseCombatHitShape ellipse({0, 0}, {2, 0.5f});
    std::vector<CombatHit> hits;
    // The vertical radius grows to 0.5 + 0.5 = 1, so contact is at y = -1, after 3 of 8 units. The
    // horizontal one grows to 2.5, which separates 2.4 from 2.6 below.
    EXPECT_EQ(ellipse.CollectSegmentHits({0, -4}, {0, 4}, 0.5f, hits), 1);
    EXPECT_FLOAT_EQ(hits[0].PathTime, 0.375f);
    EXPECT_EQ(ellipse.CollectSegmentHits({2.4f, -4}, {2.4f, 4}, 0.5f, hits), 1);
    EXPECT_EQ(ellipse.CollectSegmentHits({2.6f, -4}, {2.6f, 4}, 0.5f, hits), 0);
    EXPECT_EQ(ellipse.CollectCircleHits({0, 0.9f}, 0.5f, hits), 1);
    // The area starts at y = 0.6, above the plain radius of 0.5.
    EXPECT_EQ(ellipse.CollectAreaHits({-1, 0.6f, 2, 1}, hits), 0);
    EXPECT_EQ(ellipse.WorldBounds(), (engine::Rect{-2, -0.5f, 4, 1}));
}

TEST(EllipseCombatHitShape, ClosestPointFollowsTheOutlineWithinEightNewtonSteps) {
    const EllipseCombatHitShape ellipse({1, 1}, {2, 1});
    int part = 5;
    EXPECT_EQ(ellipse.ClosestPoint({2, 1.5f}, part), (Vector2{2, 1.5f}));
    EXPECT_EQ(part, 0);
    EXPECT_TRUE(engine::NearlyEqual(ellipse.ClosestPoint({3.01f, 1}, part), {3, 1}));
    EXPECT_TRUE(engine::NearlyEqual(ellipse.ClosestPoint({-1.01f, 1}, part), {-1, 1}));
    EXPECT_TRUE(engine::NearlyEqual(ellipse.ClosestPoint({1, -0.01f}, part), {1, 0}));

    // Near: on the outline, and the normal there points back at the point.
    const Vector2 nearPoint{3, 2};
    const Vector2 onOutline = ellipse.ClosestPoint(nearPoint, part) - Vector2{1, 1};
    EXPECT_NEAR(EllipseQuotient(onOutline, {2, 1}), 1, 1e-4f);
    // The outline's normal at (x, y) is (x / 4, y / 1), each coordinate over its squared radius. A
    // zero cross product with the way back to the point means the two are parallel, as they must
    // be at the closest point.
    const Vector2 normal{onOutline.x / 4, onOutline.y};
    const Vector2 back = nearPoint - Vector2{1, 1} - onOutline;
    EXPECT_NEAR(normal.x * back.y - normal.y * back.x, 0, 1e-4f);

    // Far: eight steps stop short, between the outline and the point.
    const Vector2 farPoint{1 + 400, 1 + 300};
    const Vector2 farResult = ellipse.ClosestPoint(farPoint, part);
    EXPECT_GT(EllipseQuotient(farResult - Vector2{1, 1}, {2, 1}), 1.01f);
    EXPECT_LT((farResult - Vector2{1, 1}).SqrMagnitude(), (farPoint - Vector2{1, 1}).SqrMagnitude());
    EXPECT_GT(farResult.x, 1);
    EXPECT_GT(farResult.y, 1);
}

}  // namespace
}  // namespace quorbit
