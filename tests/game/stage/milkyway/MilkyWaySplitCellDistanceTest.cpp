/*
 * Checks how far a split sends its children, first on a captured grid, then without one, where the
 * cell comes from the stage configuration and the view's zoom. In both, the same factor widens the
 * cell once a fan holds too many children for neighbours to end a cell apart.
 */
#include <gtest/gtest.h>

#include "game/stage/StageConfigTest.h"
#include "stage/milkyway/MilkyWayContent.h"
#include "world/combat/CombatViewportScale.h"
#include "world/formations/FormationCellGeometry.h"

namespace quorbit {
namespace {

class MilkyWaySplitCellDistanceTest : public StageConfigTest {};

TEST_F(MilkyWaySplitCellDistanceTest, ACellWidenedWhereTheFanWouldEndNeighboursCloser) {
    FormationCellGeometry::CaptureWorldGrid({0, 0}, 5, 5, 1.4f, 1.1f);
    // Five children give 2 sin 20° = 0.684, so the cell grows by 1 / 0.684 = 1.4619; three give
    // 1.286, already over a cell, and keep 1. At 3000 the chord is 0.00093, under the limit, so
    // nothing is divided by it.
    struct Case {
        int children;
        float cells;
    };
    // Neighbours end 2 sin(80° / (n - 1)) distances apart; a chord of 0.001 or less counts as none.
    const Case cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1.11408f}, {5, 1.46190f}, {2000, 715.83f}, {3000, 1}};
    for (const Case c : cases) {
        SCOPED_TRACE(c.children);
        EXPECT_NEAR(MilkyWayContent::MilkyWaySplitCellDistance(c.children), 1.4f * c.cells, 1.4f * c.cells * 1e-3f);
    }
}

TEST_F(MilkyWaySplitCellDistanceTest, WithoutAGridTheCellIsTheLargerTargetSpacingShrunkWithTheView) {
    struct Case {
        const char* name;
        const char* airShooter;  // the configuration's section
        float zoomedFrom;        // orthographic size before zooming out to 12; 0: none
        float cell;
    };
    const Case cases[] = {
        {"RowSpacing", "{}", 0, 2.45f},
        {"RowSpacingZoomedOut", "{}", 8, 2.45f * 8 / 12},
        {"ColumnSpacingWhenLarger", R"({"_targetColumnSpacing": 3})", 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseStageConfig(
            std::string(R"({"_layout": {}, "_camera": {}, "_flow": {}, "_pool": {}, "_visual": {}, "_airShooter": )") +
            c.airShooter + "}");
        if (c.zoomedFrom > 0) CombatViewportScale::Configure(c.zoomedFrom, 12);
        EXPECT_NEAR(MilkyWayContent::MilkyWaySplitCellDistance(1), c.cell, 1e-5f);
        // The fan's factor applies after the zoom: 2.45 x 8 / 12 x 1.4619 = 2.388.
        EXPECT_NEAR(MilkyWayContent::MilkyWaySplitCellDistance(5), c.cell * 1.46190f, 1e-4f);
    }
}

}  // namespace
}  // namespace quorbit
