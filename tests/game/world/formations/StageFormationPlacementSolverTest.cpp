/*
 * Checks how a wave of formation entries is turned into a camera size and world positions.
 * ApplyCamera picks one orthographic size that fits the whole wave, and Position then maps a grid
 * cell into the formation's horizontal band at that size, so the camera has to be fitted first.
 * Position also records the wave's grid in the static FormationCellGeometry, which other code can
 * read for column centres and aiming. The remaining tests take the steps singly: narrowing the
 * band to the screen, choosing a free cell and spacing the columns.
 */
#include "world/formations/StageFormationPlacementSolver.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/simulator/SimulatorRuntime.h"
#include "engine/core/Screen.h"
#include "game/world/camera/StageCameraTest.h"
#include "world/formations/FormationCellGeometry.h"

namespace quorbit {
namespace {

using Solver = StageFormationPlacementSolver;

// Builds a definition in which only the grid size, three viewport edges and the wanted world width
// vary. A cameraWorldWidth of 0 asks for no width, which leaves the rows or the least size to
// decide the camera.
std::shared_ptr<const StageFormationDefinition> Definition(int columns, int rows, float left, float right, float top,
                                                           float cameraWorldWidth) {
    // Designated initializers must follow the order in which the struct declares its fields, so a
    // reordered field there has to be moved here too.
    return std::make_shared<const StageFormationDefinition>(StageFormationDefinition{
        .FormationId = "F",
        .GridColumns = columns,
        .GridRows = rows,
        .ViewportLeft = left,
        .ViewportRight = right,
        .ViewportBottom = 0.5f,
        .ViewportTop = top,
        .CellPadding = 0.12f,
        .CameraWorldWidth = cameraWorldWidth,
    });
}

StageFormationEntry Entry(const std::shared_ptr<const StageFormationDefinition>& formation, int gridX, int gridY,
                          bool isBoss = false) {
    return {0, isBoss, formation,
            StageFormationUnit{.FormationId = "F", .Order = 1, .EnemyVariant = 1, .GridX = gridX, .GridY = gridY}};
}

// Default tuning: camera size 8, player at viewport height 0.28, first row 9.5 above the player, targets
// 0.9 across (cells of 1.305), the boss 1.6 (cells of 2.32).
class StageFormationPlacementSolverTest : public StageCameraTest {
protected:
    // A 5 × 3 formation in the default band 0.12..0.88 up to 0.78 that wants 8.4 world units: on the
    // reference screen the rows need size (0.6525 + 9.5 + 2.61) / (2 × 0.5) = 12.7625, a band of 10.912
    // units whose columns lie (10.912 − 2 × (0.35 + 0.45)) / 4 = 2.328 apart.
    std::shared_ptr<const StageFormationDefinition> wide_ = Definition(5, 3, 0.12f, 0.88f, 0.78f, 8.4f);
};

// Each formation asks for the larger of a width size and a row size, and the wave takes the
// largest request, but no less than 8. The high formation needs only (0.6525 + 9.5) / (2 × 0.64) =
// 7.93 and so ends at 8. In the mixed wave the requests are 8, 12.7625 and 15.873, and the last
// one wins.
TEST_F(StageFormationPlacementSolverTest, TheCameraFitsTheWidestAndTallestFormationOfTheWave) {
    const auto narrow = Definition(3, 1, 0.22f, 0.78f, 0.78f, 10);  // 10 / (0.56 × 1.125)
    const auto boss = Definition(1, 1, 0.2f, 0.8f, 0.8f, 0);        // (1.16 + 9.5) / (2 × 0.52)
    const auto high = Definition(1, 1, 0.06f, 0.94f, 0.92f, 0);     // below the least size
    struct Case {
        const char* name;
        std::vector<StageFormationEntry> entries;
        float size;
    };
    const Case cases[] = {
        {"rows", {Entry(wide_, 0, 0)}, 12.7625f},
        {"width", {Entry(narrow, 0, 0)}, 15.873016f},
        {"boss cell", {Entry(boss, 0, 0, true)}, 10.25f},
        {"least size", {Entry(high, 0, 0)}, 8},
        {"largest of the wave", {Entry(high, 0, 0), Entry(wide_, 1, 0), Entry(narrow, 0, 0)}, 15.873016f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The camera starts out non-orthographic, so the check below proves that ApplyCamera
        // switches the projection as well as the size.
        engine::Camera& camera = MakeCamera(false);
        const StageFormationWave wave(1, c.entries);
        Solver::ApplyCamera(&camera, &wave);
        EXPECT_TRUE(camera.orthographic);
        EXPECT_NEAR(camera.orthographicSize, c.size, 1e-4f);
    }
}

TEST_F(StageFormationPlacementSolverTest, TheCameraIsLeftAloneWithoutAWaveOrForEndlessTargets) {
    engine::Camera& camera = MakeCamera(false);
    // This call comes before the simulator flags are set, so the missing wave alone has to stop
    // it.
    Solver::ApplyCamera(&camera, nullptr);
    const StageFormationWave wave(1, {Entry(wide_, 0, 0)});
    SimulatorRuntime::SetActive(true);
    SimulatorRuntime::SetInfiniteMode(true);
    // The same wave would give size 12.7625 in a normal stage; an active simulator in infinite
    // mode has to keep the camera at 8.
    Solver::ApplyCamera(&camera, &wave);
    Solver::ApplyCamera(nullptr, &wave);
    EXPECT_FALSE(camera.orthographic);
    EXPECT_EQ(camera.orthographicSize, 8);
}

// A wider screen scales the band about its centre by reference aspect over actual aspect. At 1440
// × 1920 that is 0.5625 / 0.75 = 0.75, so the half width 0.38 shrinks to 0.285 and the band
// becomes 0.215..0.785. The result is then cut to the safe area: 108..864 of 1080 pixels is
// 0.1..0.8. If the cut would leave almost nothing, as with a safe area 5 pixels wide, the band
// stays uncut.
TEST_F(StageFormationPlacementSolverTest, TheCombatBandNarrowsOnWiderScreensAndKeepsToTheSafeArea) {
    struct Case {
        const char* name;
        int width;
        engine::Rect safeArea;
        float authoredLeft, authoredRight, left, right;
    };
    const Case cases[] = {
        {"reference screen", 1080, {0, 0, 1080, 1920}, 0.12f, 0.88f, 0.12f, 0.88f},
        {"3:4 screen", 1440, {0, 0, 1440, 1920}, 0.12f, 0.88f, 0.215f, 0.785f},
        {"reversed and beyond the screen", 1080, {0, 0, 1080, 1920}, 1.2f, -0.1f, 0, 1},
        {"safe area", 1080, {108, 0, 756, 1920}, 0.05f, 0.95f, 0.1f, 0.8f},
        {"safe area leaves too little", 1080, {540, 0, 5, 1920}, 0.3f, 0.7f, 0.3f, 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Screen::SetSize(c.width, 1920);
        engine::Screen::SetSafeArea(c.safeArea);
        engine::Camera& camera = MakeCamera(true);
        const HorizontalRange band = Solver::ResolveReferenceCombatViewport(&camera, c.authoredLeft, c.authoredRight);
        EXPECT_NEAR(band.Left, c.left, 1e-5f);
        EXPECT_NEAR(band.Right, c.right, 1e-5f);
    }
    engine::Screen::SetSize(1440, 1920);
    // With a camera this 3:4 screen would narrow the band to 0.215..0.785.
    const HorizontalRange band = Solver::ResolveReferenceCombatViewport(nullptr, 0.12f, 0.88f);
    EXPECT_NEAR(band.Left, 0.12f, 1e-6f);  // without a camera the reference aspect
}

// On the 3:4 screen the view grows wider by the same factor by which the band shrinks, so the band
// stays 10.912 world units wide and the columns keep their positions. Changing only one of the two
// would make the layout depend on the device.
TEST_F(StageFormationPlacementSolverTest, TargetsSitOneReferenceColumnStepAndOneCellApartOnEveryAspect) {
    const float step = 2.327984f, firstX = -2 * step;
    for (const int width : {1080, 1440}) {
        SCOPED_TRACE(width);
        engine::Screen::SetSize(width, 1920);
        engine::Camera& camera = MakeCamera(true);
        const StageFormationWave wave(1, {Entry(wide_, 0, 0)});
        Solver::ApplyCamera(&camera, &wave);

        struct Case {
            int gridX, gridY;
            float x, y;
        };
        // The first row is 9.5 above the player, −5.2 + 9.5 = 4.3, and row 2 is two cells of 1.305
        // higher, at 6.91. Cell (7, −1) lies outside the 5 × 3 grid and is clamped to (4, 0).
        const Case cases[] = {{0, 0, firstX, 4.3f}, {4, 0, -firstX, 4.3f}, {2, 2, 0, 6.91f}, {7, -1, -firstX, 4.3f}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.gridX);
            const StageFormationEntry entry = Entry(wide_, c.gridX, c.gridY);
            const engine::Vector3 position = Solver::Position(&camera, &entry, 0.45f, {0, -5.2f, 0}, nullptr);
            EXPECT_NEAR(position.x, c.x, 1e-4f);
            EXPECT_NEAR(position.y, c.y, 1e-4f);
            EXPECT_EQ(position.z, 0);
        }
        // The placement captured the wave's grid: columns a step apart, rows a cell apart, the fan aimed
        // over the distance to the first row.
        const std::vector<float> columns(FormationCellGeometry::ColumnCenters().begin(),
                                         FormationCellGeometry::ColumnCenters().end());
        ASSERT_EQ(columns.size(), 5u);
        EXPECT_NEAR(columns[0], firstX, 1e-4f);
        EXPECT_NEAR(columns[4], -firstX, 1e-4f);
        ASSERT_EQ(FormationCellGeometry::RowCenters().size(), 3u);
        EXPECT_NEAR(FormationCellGeometry::RowCenters()[0], 4.3f, 1e-4f);
        EXPECT_NEAR(FormationCellGeometry::CellWidth(), step, 1e-4f);
        EXPECT_NEAR(FormationCellGeometry::CellHeight(), 1.305f, 1e-5f);
        engine::Vector3 aim;
        ASSERT_TRUE(FormationCellGeometry::TryResolveSpreadFan({0, 0, 0}, {0, 1, 0}, 1, aim));
        // A fan offset of 1 leans the aim by one column over the distance to the first row, 2.328
        // / 9.5 ≈ 0.245 sideways per unit forward.
        EXPECT_NEAR(aim.x / aim.y, step / 9.5f, 1e-5f);
    }
}

// The camera sits at y 1 with size 8, so the view runs from −7 to 9. A target is kept inside by
// its radius 0.45 plus a padding of 0.35, which limits its centre to −6.2..8.2.
TEST_F(StageFormationPlacementSolverTest, PositionsStayOnScreenAndOneColumnSitsAtTheBandCentre) {
    engine::Camera& camera = MakeCamera(true, {0, 1, -10});  // size 8, half width 4.5
    struct Case {
        const char* name;
        std::shared_ptr<const StageFormationDefinition> formation;
        int gridY;
        engine::Vector3 player;
        float x, y;
    };
    const Case cases[] = {
        // The band 0.2..0.6 is x −2.7..0.9; its one column sits at its centre.
        {"one column", Definition(1, 1, 0.2f, 0.6f, 0.78f, 0), 0, {0, -5.2f, 0}, -0.9f, 4.3f},
        // Row 2 lands at y 12.11, beyond the top edge at 9: pulled down to 9 − (0.45 + 0.35).
        {"above the screen", Definition(1, 3, 0.2f, 0.6f, 0.78f, 0), 2, {0, 0, 0}, -0.9f, 8.2f},
        // Far below the screen's bottom edge at −7.
        {"below the screen", Definition(1, 1, 0.2f, 0.6f, 0.78f, 0), 0, {0, -30, 0}, -0.9f, -6.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StageFormationEntry entry = Entry(c.formation, 0, c.gridY);
        const engine::Vector3 position = Solver::Position(&camera, &entry, 0.45f, c.player, nullptr);
        EXPECT_NEAR(position.x, c.x, 1e-4f);
        EXPECT_NEAR(position.y, c.y, 1e-4f);
    }
    // An entry without a formation, like a missing entry or camera, yields the zero vector instead
    // of an error, so a caller can't tell it from a real position at the origin.
    const StageFormationEntry noFormation(0, false, nullptr, std::nullopt);
    EXPECT_EQ(Solver::Position(&camera, &noFormation, 0.45f, {}, nullptr), engine::Vector3::Zero());
    EXPECT_EQ(Solver::Position(nullptr, nullptr, 0.45f, {}, nullptr), engine::Vector3::Zero());
}

// Without a unit the cell is (columns / 2, rows / 2) in integer division, so 5 × 4 gives (2, 2). A
// taken cell starts a search ring by ring, from the lowest row up and from left to right: around
// (2, 1) the first candidate is (1, 0). Candidates are clamped into the grid, so around the corner
// (0, 0) the first ones fall back on the taken corner before (1, 0) is found free.
TEST(StageFormationPlacementCells, CellsAreClampedIntoTheGridAndTakenCellsMoveToTheNearestRing) {
    struct Case {
        const char* name;
        std::optional<StageFormationUnit> unit;
        int columns, rows;
        OccupiedCells taken;
        FormationCell cell;
    };
    const auto unit = [](int x, int y) { return StageFormationUnit{.GridX = x, .GridY = y}; };
    const OccupiedCells full3x2{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
    const Case cases[] = {
        {"beyond the last column", unit(7, 1), 5, 3, {}, {4, 1}},
        {"below the first row", unit(2, -1), 5, 3, {}, {2, 0}},
        {"no unit: the centre cell", std::nullopt, 5, 4, {}, {2, 2}},
        {"taken: the ring's lower row first, leftmost", unit(2, 1), 5, 3, {{2, 1}}, {1, 0}},
        {"taken in a corner: clamped candidates", unit(0, 0), 5, 3, {{0, 0}}, {1, 0}},
        {"the ring's lower rows taken",
         unit(1, 1),
         3,
         3,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}},
         {1, 2}},
        {"every cell taken: shared", unit(1, 0), 3, 2, full3x2, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OccupiedCells occupied = c.taken;
        const FormationCell cell = Solver::ResolveCell(c.unit ? &*c.unit : nullptr, c.columns, c.rows, &occupied);
        EXPECT_EQ(cell, c.cell);
        // The chosen cell is entered in the set, so the next unit resolved against the same set
        // avoids it. In a full grid the unit shares its own cell, which is already there.
        EXPECT_TRUE(occupied.Contains(cell));
    }
    const StageFormationUnit twice = unit(2, 1);
    // Without a set there is nothing to avoid, and the unit gets its own cell.
    EXPECT_EQ(Solver::ResolveCell(&twice, 5, 3, nullptr), (FormationCell{2, 1}));
}

// A reference step of 0 divides the usable band evenly: 7.4 over two gaps gives 3.7. A positive
// step is used as it is, with the column clamped first, so column 5 of 3 becomes column 2 and
// lands one step right of the centre, at 1.
TEST_F(StageFormationPlacementSolverTest, ColumnsWithoutAReferenceStepSpreadOverTheUsableBand) {
    engine::Camera& camera = MakeCamera(true);  // half width 4.5: the whole view is x −4.5..4.5
    struct Case {
        int columns, column;
        float referenceStep, positionX, step;
    };
    // Padding 0.35 + radius 0.45 leaves −3.7..3.7.
    const Case cases[] = {{3, 0, 0, -3.7f, 3.7f}, {3, 2, 0, 3.7f, 3.7f}, {1, 0, 0, 0, 0}, {3, 5, 1, 1, 1}};
    for (const Case& c : cases) {
        // The trace packs both inputs into one number: 32 is column 2 of 3.
        SCOPED_TRACE(c.columns * 10 + c.column);
        const Solver::PresentationColumns placed =
            Solver::ResolvePresentationColumns(&camera, 0, 1, c.columns, c.column, 0.45f, 0.1f, c.referenceStep);
        EXPECT_NEAR(placed.CenterX, 0, 1e-5f);
        EXPECT_NEAR(placed.PositionX, c.positionX, 1e-5f);
        EXPECT_NEAR(placed.ColumnStep, c.step, 1e-5f);
    }
    // A band narrower than the padding collapses to its centre.
    const Solver::PresentationColumns collapsed =
        Solver::ResolvePresentationColumns(&camera, 0.5f, 0.6f, 3, 0, 0.45f, 0.1f, 0);
    EXPECT_NEAR(collapsed.PositionX, 0.45f, 1e-5f);
    EXPECT_EQ(collapsed.ColumnStep, 0);
}

}  // namespace
}  // namespace quorbit
