/*
 * Checks hit testing on a shape built from a grid mask, where each occupied cell is one elliptical
 * part. Parts are numbered from the top row down and left to right, while cell y counts up from
 * the bottom. The collect methods return the number of hits and replace the caller's list, which
 * the tests reuse from call to call. Further groups cover bridges that close the gap between
 * adjacent parts, an envelope ellipse that limits where hits count, offsets that sweep parts from
 * their old place, and searches outward over the cells.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "world/combat/CellMaskCombatHitShape.h"
#include "world/combat/EllipseCombatHitShape.h"

namespace quorbit {
namespace {

using engine::Vector2;

CombatCellMask Mask(std::vector<std::string> rows) { return CombatCellMask::FromRows(rows); }

std::vector<int> Parts(const std::vector<CombatHit>& hits) {
    std::vector<int> parts;
    for (const CombatHit& hit : hits) parts.push_back(hit.PartIndex);
    return parts;
}

TEST(CellMaskCombatHitShape, PartsSitAtTheirCellsAroundTheCentre) {
    const std::vector<Vector2> scales{{0.5f, 0.5f}, {1, 0.25f}};
    // The negative cell width counts as 2. Part 1 spreads 2 to each side of x 11, so the world
    // bounds run from 8 to 13, beyond the layout's 8 to 12; its flat height puts their lower edge
    // at 19.25.
    const CellMaskCombatHitShape shape(Mask({"10", "01"}), {10, 20}, {-2, 1}, scales);
    EXPECT_EQ(shape.PartCount(), 2);
    EXPECT_EQ(shape.CellCenter(0), (Vector2{9, 20.5f}));
    EXPECT_EQ(shape.CellCenter(1), (Vector2{11, 19.5f}));
    EXPECT_EQ(shape.PartRadiiWorld(1), (Vector2{2, 0.25f}));
    EXPECT_EQ(shape.LayoutBounds(), (engine::Rect{8, 19, 4, 2}));
    EXPECT_EQ(shape.WorldBounds(), (engine::Rect{8, 19.25f, 5, 1.75f}));
    EXPECT_FALSE(shape.HasEnvelope());
    EXPECT_TRUE(shape.IsInsideEnvelope({1000, 1000}));
    EXPECT_THROW(shape.PartRadiiWorld(2), std::out_of_range);
    EXPECT_THROW(shape.PartRadiiWorld(-1), std::out_of_range);
}

TEST(CellMaskCombatHitShape, RefusesAProfileThatDoesNotFitTheMask) {
    const std::vector<Vector2> one{{1, 1}};
    // Caught by hand instead of with EXPECT_THROW because the message is checked too; ADD_FAILURE
    // reports the case where nothing is thrown.
    try {
        CellMaskCombatHitShape(Mask({"11"}), {}, {1, 1}, one);
        ADD_FAILURE();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Hit profile must contain exactly 2 cell radii.");
    }
    const std::vector<Vector2> flat{{1, 1}, {1, 0}};
    EXPECT_THROW(CellMaskCombatHitShape(Mask({"11"}), {}, {1, 1}, flat), std::out_of_range);

    CellMaskCombatHitShape shape(Mask({"11"}), {}, {1, 1});
    try {
        shape.SetPartOffsets(one, false);
        ADD_FAILURE();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Cell offsets must contain exactly 2 entries.");
    }
}

TEST(CellMaskCombatHitShape, ASingleCellHitsLikeAnEllipseButFindsItsClosestPointTowardTheCentre) {
    const CellMaskCombatHitShape cell(CombatCellMask::SingleCell(), {1, 1}, {2, 1});
    const EllipseCombatHitShape ellipse({1, 1}, {1, 0.5f});
    std::vector<CombatHit> cellHits, ellipseHits;
    const Vector2 paths[][2] = {{{-3, 1}, {5, 1.2f}}, {{1, -3}, {1.9f, 4}}, {{1.5f, 1}, {9, 9}}, {{-3, 3}, {5, 3}}};
    for (const auto& path : paths) {
        EXPECT_EQ(cell.CollectSegmentHits(path[0], path[1], 0.2f, cellHits),
                  ellipse.CollectSegmentHits(path[0], path[1], 0.2f, ellipseHits));
        for (std::size_t i = 0; i < cellHits.size(); ++i) {
            EXPECT_FLOAT_EQ(cellHits[i].PathTime, ellipseHits[i].PathTime);
            EXPECT_TRUE(engine::NearlyEqual(cellHits[i].Point, ellipseHits[i].Point));
        }
    }
    EXPECT_EQ(cell.CollectCircleHits({2.4f, 1}, 0.5f, cellHits), 1);
    EXPECT_EQ(cell.CollectAreaHits({1.5f, 0, 1, 1}, cellHits), 1);

    int part = -1;
    // With radii 1 and 0.5 the sum is 9 / 1 + 9 / 0.25 = 45. Dividing by its root scales the
    // offset onto the edge along the line to the centre, which in general is not the nearest edge
    // point.
    const Vector2 closest = cell.ClosestPoint({4, 4}, part);  // (3, 3) from the centre, q = 45
    EXPECT_EQ(part, 0);
    EXPECT_TRUE(engine::NearlyEqual(closest, Vector2{1, 1} + Vector2{3, 3} / std::sqrt(45.0f)));
}

TEST(CellMaskCombatHitShape, SegmentHitsArePerPartInPathTimeOrder) {
    const CellMaskCombatHitShape shape(Mask({"11"}), {}, {1, 1});
    std::vector<CombatHit> hits;
    // Flying left from x 3, the shot meets part 1 at x 1 after 2 of 6 units, before part 0.
    EXPECT_EQ(shape.CollectSegmentHits({3, 0}, {-3, 0}, 0, hits), 2);
    EXPECT_EQ(Parts(hits), (std::vector<int>{1, 0}));
    EXPECT_EQ(hits[0].Cell, (MaskCell{1, 0}));
    EXPECT_FLOAT_EQ(hits[0].PathTime, 2.0f / 6);
    EXPECT_FLOAT_EQ(hits[1].PathTime, 0.5f);  // part 0 starts where part 1 ends

    CombatHit first;
    ASSERT_TRUE(shape.TryFirstSegmentHit({3, 0}, {-3, 0}, 0, hits, first));
    EXPECT_EQ(first.PartIndex, 1);
    EXPECT_FLOAT_EQ(first.PathTime, 2.0f / 6);
    EXPECT_FALSE(shape.TryFirstSegmentHit({3, 5}, {-3, 5}, 0, hits, first));
}

TEST(CellMaskCombatHitShape, SetPartOffsetsSweepsFromTheOldOffsetsUnlessTeleported) {
    CellMaskCombatHitShape shape(CombatCellMask::SingleCell(), {}, {1, 1});
    std::vector<CombatHit> hits;
    const std::vector<Vector2> right{{5, 0}};
    // The part slides from 0 to 5 while the shot passes along x 2.5, so both are at the same spot
    // at time 0.5. The old place stays readable as the previous bounds.
    shape.SetPartOffsets(right, false);
    EXPECT_EQ(shape.CellCenter(0), (Vector2{5, 0}));
    EXPECT_EQ(shape.CollectSegmentHits({2.5f, -1}, {2.5f, 1}, 0, hits), 1);  // met half-way
    EXPECT_EQ(shape.PreviousWorldBounds(), (engine::Rect{-0.5f, -0.5f, 1, 1}));

    const std::vector<Vector2> left{{-5, 0}};
    // A teleport makes the old place equal to the new one; a sweep from 5 to -5 would have brushed
    // this shot.
    shape.SetPartOffsets(left, true);
    EXPECT_EQ(shape.CollectSegmentHits({2.5f, -1}, {2.5f, 1}, 0, hits), 0);
    EXPECT_EQ(shape.PreviousWorldBounds(), shape.WorldBounds());
}

TEST(CellMaskCombatHitShape, TheEnvelopeFollowsTheOffsetsAndTheCellSize) {
    CellMaskCombatHitShape shape(CombatCellMask::SingleCell(), {}, {1, 1}, {}, 0, {0.5f, 0.5f});
    std::vector<CombatHit> hits;
    const std::vector<Vector2> right{{5, 0}};
    shape.SetPartOffsets(right, false);
    EXPECT_EQ(shape.LayoutBounds(), (engine::Rect{4.5f, -0.5f, 1, 1}));
    EXPECT_EQ(shape.CollectSegmentHits({2.5f, -1}, {2.5f, 1}, 0, hits), 1);  // the envelope sweeps along

    // The size scales the cell and the envelope but not the offset, so the centre stays at x 5.
    shape.SetCellSize({4, 4});
    EXPECT_EQ(shape.LayoutBounds(), (engine::Rect{3, -2, 4, 4}));
    EXPECT_EQ(shape.EnvelopeRadii(), (Vector2{2, 2}));
    EXPECT_EQ(shape.ImpactAnchor(0), (Vector2{5, 0}));
}

// Two cells side by side of cell size 1, each part a circle of radius 0.3: a gap of 0.4 between them.
class CellMaskBridges : public testing::Test {
protected:
    CellMaskCombatHitShape Shape(std::vector<std::string> rows, bool bridges, Vector2 envelope = {}) const {
        // One radius per grid place is prepared, then cut to the occupied cells, since the shape
        // refuses a profile of another length. rows must not be empty.
        const std::vector<Vector2> scales(rows.size() * rows[0].size(), Vector2{0.3f, 0.3f});
        const CombatCellMask mask = Mask(rows);
        return CellMaskCombatHitShape(mask, {}, {1, 1},
                                      std::span(scales).first(static_cast<std::size_t>(mask.OccupiedCellCount())), 0,
                                      envelope, bridges);
    }
    std::vector<CombatHit> hits;
};

TEST_F(CellMaskBridges, AShotThroughTheSeamOfNeighboursHitsTheNearerCell) {
    struct Case {
        float x;
        int part;
    };
    // At x 0.1 the shot passes beside part 1, which starts at 0.2, and meets the bridge at y -0.3,
    // after 1.7 of 4 units. At 0 both cells are equally near and part 0 takes the hit.
    for (const Case c : {Case{0, 0}, Case{-0.1f, 0}, Case{0.1f, 1}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(Shape({"11"}, true).CollectSegmentHits({c.x, -2}, {c.x, 2}, 0, hits), 1);
        EXPECT_EQ(hits[0].PartIndex, c.part);
        EXPECT_FLOAT_EQ(hits[0].PathTime, 1.7f / 4);
        EXPECT_TRUE(engine::NearlyEqual(hits[0].Point, {c.x, -0.3f}));
    }
    EXPECT_EQ(Shape({"11"}, false).CollectSegmentHits({0, -2}, {0, 2}, 0, hits), 0);
    EXPECT_EQ(Shape({"1", "1"}, true).CollectSegmentHits({-2, 0}, {2, 0}, 0, hits), 1);
    EXPECT_EQ(hits[0].Cell, (MaskCell{0, 1}));  // a tie goes to the first part, the top cell
}

TEST_F(CellMaskBridges, DiagonalNeighboursHaveNoBridge) {
    EXPECT_EQ(Shape({"10", "01"}, true).CollectSegmentHits({-2, -2}, {2, 2}, 0, hits), 0);
}

TEST_F(CellMaskBridges, OnlyTheEarliestBridgeOnThePathHits) {
    // Down the middle of a 2-by-2 block: both horizontal seams lie on the path, the vertical ones beside it.
    const CellMaskCombatHitShape block = Shape({"11", "11"}, true);
    // The seams on the path lie at y 0.5 and -0.5. Coming down, the upper one is met at 0.8, after
    // 2.2 of 6 units, and its left cell wins the tie.
    EXPECT_EQ(block.CollectSegmentHits({0, 3}, {0, -3}, 0, hits), 1);
    EXPECT_EQ(hits[0].Cell, (MaskCell{0, 1}));
    EXPECT_FLOAT_EQ(hits[0].PathTime, 2.2f / 6);
    EXPECT_EQ(block.CollectSegmentHits({0, -3}, {0, 3}, 0, hits), 1);
    EXPECT_EQ(hits[0].Cell, (MaskCell{0, 0}));
}

// Two cells of size 1 with parts of radius 0.6, overlapping in the middle; an envelope over the layout.
class CellMaskEnvelope : public testing::Test {
protected:
    CellMaskCombatHitShape Shape(Vector2 envelope, float inset = 0, bool bridges = false) const {
        return CellMaskCombatHitShape(Mask({"11"}), {}, {1, 1}, scales, inset, envelope, bridges);
    }
    const std::vector<Vector2> scales{{0.6f, 0.6f}, {0.6f, 0.6f}};
    std::vector<CombatHit> hits;
};

TEST_F(CellMaskEnvelope, APathThatMissesTheEnvelopeHitsNothingEvenWithBridges) {
    const CellMaskCombatHitShape shape = Shape({0.5f, 0.5f}, 0, true);
    EXPECT_TRUE(shape.HasEnvelope());
    EXPECT_EQ(shape.EnvelopeRadii(), (Vector2{1, 0.5f}));
    EXPECT_EQ(shape.CollectSegmentHits({-3, 0.55f}, {3, 0.55f}, 0, hits), 0);     // through both parts
    EXPECT_EQ(shape.CollectSegmentHits({-3, 0.55f}, {3, 0.55f}, 0.1f, hits), 2);  // the grown envelope is met
    EXPECT_FALSE(Shape({0.5f, 0}).HasEnvelope());
}

TEST_F(CellMaskEnvelope, APartEnteredBeforeTheEnvelopeCountsFromTheEnvelopesEntry) {
    // Along y = 0.45: part 0 spans x in [-0.897, -0.103], part 1 [0.103, 0.897], the envelope (0.6, 0.5)
    // radii x in [-0.2615, 0.2615].
    EXPECT_EQ(Shape({0.3f, 0.5f}).CollectSegmentHits({-3, 0.45f}, {3, 0.45f}, 0, hits), 2);
    EXPECT_EQ(Parts(hits), (std::vector<int>{0, 1}));
    // Part 0 is entered at x -0.897, but the hit takes the later of the two entries, the
    // envelope's at -0.2615.
    EXPECT_NEAR(hits[0].PathTime, (3 - 0.26153f) / 6, 1e-4f);
    EXPECT_NEAR(hits[0].Point.x, -0.26153f, 1e-4f);
    EXPECT_NEAR(hits[1].PathTime, (3 + 0.10313f) / 6, 1e-4f);

    // A narrower envelope (x in [-0.087, 0.087]) is entered after part 0 was left and left before part 1.
    EXPECT_EQ(Shape({0.1f, 0.5f}).CollectSegmentHits({-3, 0.45f}, {3, 0.45f}, 0, hits), 0);
}

TEST_F(CellMaskEnvelope, ImpactAnchorsMoveInwardAndStayInsideTheEnvelope) {
    // The inset moves an anchor toward the shape's centre: half of the way from -0.5 is -0.25.
    EXPECT_EQ(Shape({}, 0.5f).ImpactAnchor(0), (Vector2{-0.25f, 0}));
    EXPECT_EQ(Shape({}, 7).ImpactAnchor(1), (Vector2{0, 0}));  // the inset is at most 1
    // Envelope radii (0.2, 0.5); anchors are pulled to 94 % of them.
    EXPECT_TRUE(engine::NearlyEqual(Shape({0.1f, 0.5f}, 0.5f).ImpactAnchor(0), {-0.188f, 0}));
    EXPECT_TRUE(engine::NearlyEqual(Shape({0.1f, 0.5f}, 1).ImpactAnchor(0), {0, 0}));
}

TEST_F(CellMaskEnvelope, ClosestPointAndCircleHitsStayInsideTheEnvelope) {
    const CellMaskCombatHitShape shape = Shape({0.1f, 0.5f});
    int part = -1;
    // The edge of part 0 facing the point is at x -1.1, outside the envelope, so the result is
    // pulled in to 94 % of 0.2.
    EXPECT_TRUE(engine::NearlyEqual(shape.ClosestPoint({-3, 0}, part), {-0.188f, 0}));
    EXPECT_EQ(part, 0);
    EXPECT_EQ(shape.CollectCircleHits({-3, 0}, 1.9f, hits), 1);  // the part is reached, the envelope not
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_EQ(shape.CollectCircleHits({-3, 0}, 1.5f, hits), 0);
    // The parts overlap from -0.1 to 0.1, so this area meets both of them inside the envelope.
    EXPECT_EQ(shape.CollectAreaHits({-0.15f, -1, 0.3f, 2}, hits), 2);
    EXPECT_EQ(shape.CollectAreaHits({-0.4f, -1, 0.1f, 2}, hits), 0);  // inside part 0, outside the envelope
}

// A full 3-by-3 mask of unit cells: part i is cell (i % 3, 2 - i / 3).
class CellMaskRanges : public testing::Test {
protected:
    const CellMaskCombatHitShape shape{Mask({"111", "111", "111"}), {}, {1, 1}};
    std::vector<CombatHit> hits;
};

TEST_F(CellMaskRanges, CellRangeHitsGoRingByRingFromTheNearestPart) {
    struct Case {
        int range, maxHits;
        std::vector<int> parts;
    };
    // A ring counts diagonal neighbours as one step, and its parts come in index order. A maximum
    // of 0 means no limit, a negative range counts as 0, and the largest int must cover the grid
    // without overflowing.
    const Case cases[] = {
        {0, 0, {6}},
        {1, 0, {6, 3, 4, 7}},
        {2, 0, {6, 3, 4, 7, 0, 1, 2, 5, 8}},
        {2147483647, 0, {6, 3, 4, 7, 0, 1, 2, 5, 8}},
        {2, 2, {6, 3}},
        {-4, 5, {6}},
        {1, 9, {6, 3, 4, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.range << " cells, " << c.maxHits << " hits");
        EXPECT_EQ(shape.CollectCellRangeHits({-4, -1.2f}, c.range, c.maxHits, hits), static_cast<int>(c.parts.size()));
        EXPECT_EQ(Parts(hits), c.parts);
    }
    EXPECT_EQ(hits[1].Point, (Vector2{-1, 0}));
    EXPECT_EQ(hits[1].PathTime, 0);
}

TEST_F(CellMaskRanges, ChainsHopToTheNearestUnusedCellAndStopWhenAllAreUsed) {
    std::vector<engine::Vector3> points(20, {9, 9, 9});
    // On equal distance the lower part index goes next: from (-1, -1) both part 3 and part 7 are 1
    // away, and part 3 is taken.
    EXPECT_EQ(shape.BuildNearestCellChain({-5, -1}, points, 20), 9);
    const std::vector<engine::Vector3> expected{{-1, -1, 0}, {-1, 0, 0}, {-1, 1, 0}, {0, 1, 0}, {1, 1, 0},
                                                {1, 0, 0},   {0, 0, 0},  {0, -1, 0}, {1, -1, 0}};
    EXPECT_EQ(std::vector<engine::Vector3>(points.begin(), points.begin() + 9), expected);
    // Places past the returned count are left as they were.
    EXPECT_EQ(points[9], (engine::Vector3{9, 9, 9}));

    // The chain ends at the smallest of the cell count, the room in the span and the asked length.
    EXPECT_EQ(shape.BuildNearestCellChain({-5, -1}, std::span(points).first(2), 20), 2);
    EXPECT_EQ(shape.BuildNearestCellChain({-5, -1}, points, 0), 0);
    EXPECT_EQ(shape.BuildNearestCellChain({-5, -1}, {}, 5), 0);
}

TEST(CellMaskCombatHitShape, ChainsOverMoreThanSixtyFourPartsNeverRevisitAPart) {
    const std::vector<std::string> rows(10, std::string(10, '1'));
    const CellMaskCombatHitShape shape(Mask(rows), {}, {1, 1});
    std::vector<engine::Vector3> points(150);
    // Asking for 150 of 100 cells must end at 100; the set below would come out smaller if a cell
    // were visited twice.
    ASSERT_EQ(shape.BuildNearestCellChain({-20, -20}, points, 150), 100);
    std::set<std::pair<float, float>> visited;
    for (int i = 0; i < 100; ++i) visited.insert({points[i].x, points[i].y});
    EXPECT_EQ(visited.size(), 100u);
}

}  // namespace
}  // namespace quorbit
