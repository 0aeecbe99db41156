#pragma once
// The stage field's procedural target layout: where the i-th target of a stage, or its boss, stands when
// no formation wave places it, and the geometry of the stage's path (direction, start, lengths, widths).
// Every position is deterministic for a stage: variation comes only from StageTargetHash. Normal targets
// are kept inside the floor and the screen-safe box and pushed apart from the targets placed before them;
// a position is computed once per index and then returned unchanged until the next Configure.
//
// "Along" is measured on PathDirection() from StartPosition(), "across" on PathRight(), the path
// direction turned a quarter turn counter-clockwise. Tuning values are read at each use.

#include <vector>

#include "engine/math/Vector.h"
#include "world/floor/MapFloorArea.h"
#include "world/formations/StageTargetLayoutConfig.h"

namespace quorbit {

class StageTargetLayout {
public:
    // Stores the config with counts, spacings, jitters, offsets and the overlap clamped to their ranges
    // and forgets every resolved position; the floor, start and screen-safe box stay as they were.
    void Configure(const StageTargetLayoutConfig& config);
    // The configured values after the clamps; stage 1 and all else zero before the first Configure.
    const StageTargetLayoutConfig& Config() const { return config_; }

    // A zero start means the default start.
    void SetStageStartPosition(engine::Vector3 position) { stageStartPosition_ = position; }
    void SetFloorArea(const MapFloorArea& area);
    void ClearFloorArea();
    // Half the across width allowed and the half width (world x) and height (world y) of the box around
    // the frame a position is measured in; values below 0 count as 0, and the box holds only when all
    // three are above 0.
    void SetScreenSafeArea(float halfAcross, float halfWidth, float halfHeight);
    void ClearScreenSafeArea();

    bool Circular() const;
    bool WideVerticalLayout() const;
    bool HorizontalPath() const;
    const MapFloorArea& FloorArea() const { return floorArea_; }
    bool HasFloorArea() const { return hasFloorArea_; }

    // The position of target index (0 or above, asked for in index order) or of the boss at that index.
    // The boss is never separated nor stored.
    engine::Vector3 TargetPosition(int index, bool boss);

    engine::Vector3 PathDirection() const;
    engine::Vector3 PathRight() const;
    engine::Vector3 StartPosition() const;
    // Behind the world origin against the path, |VerticalPlayerStartY| away.
    engine::Vector3 DefaultStartPosition() const;

    // Lengths of the path and sizes of the content, from which the field builds its floor.
    float FieldSpan() const;
    float VerticalContentLength() const;
    float VerticalContentWidth() const;
    float DiagonalContentWidth() const;
    float DiagonalContentHeight() const;

    // The measures the positions are built from.
    int NonBossTargetCount() const;
    int BossLineExtra() const;
    // The row offset and the across jitter, capped at 8 % of the half across while the box holds.
    float EffectiveRowOffset() const;
    float EffectiveTargetJitterX() const;
    // The wanted spacing, narrowed so that a line of count targets with its jitter fits the box.
    float AcrossSpacing(float desired, int count) const;
    // The box's across width; +infinity without a box.
    float SafeAcrossDiameter() const;
    float StreamColumnSpacing() const;
    float StreamRowSpacing() const;
    int VerticalLineCount() const;
    // Targets in stream row `row`: the last row holds the remainder, a row past the end reports 1.
    int StreamRowMonsterCount(int row) const;
    float LastVerticalTargetAlong() const;
    float VerticalBossAlong() const;
    float EffectiveMinTargetSeparation() const;
    // The across offset t moved so that along * alongOffset + acrossAxis * t stays inside the box and
    // |t| within the half across; only clamped to the half across when no t can reach the box.
    float ClampAcrossForScreen(engine::Vector3 along, engine::Vector3 acrossAxis, float alongOffset,
                               float across) const;

private:
    // Positions by layout.
    engine::Vector3 AtAlongAcross(float along, float across) const;
    engine::Vector3 StepPathPosition(int index) const;
    float LayoutX(int index) const;
    engine::Vector3 SpiralPosition(int index) const;
    engine::Vector3 RandomCirclePoint(int index) const;
    float TargetAcrossJitter(int index, int lineIndex) const;
    float TargetAlongJitter(int index) const;
    engine::Vector3 DenseTargetPosition(int index) const;
    engine::Vector3 DenseVerticalTargetPosition(int index) const;
    engine::Vector3 DenseGridTargetPosition(int index) const;
    engine::Vector3 DenseLooseVerticalTargetPosition(int index) const;
    engine::Vector3 DenseVerticalStreamTargetPosition(int index) const;
    engine::Vector3 DenseDiagonalTargetPosition(int index) const;
    engine::Vector3 DenseBossPosition() const;
    engine::Vector3 DenseVerticalBossPosition() const;

    // Measures.
    bool Diagonal() const { return config_.UseDiagonalRightLayout; }
    bool BoxSet() const { return hasScreenSafeAcross_; }
    float ScreenCapped(float value) const;
    int StreamTargetsPerRow() const;
    int StreamRowCount() const;
    int LooseRowTargetCount(int row) const;
    // The loose row holding target index, and the index's slot in it.
    int LooseRowOf(int index, int& slot) const;
    float BossLineSpacing() const;
    float StreamContentWidth() const;

    // Separation and constraints.
    engine::Vector3 ResolveSeparatedTargetPosition(int index, engine::Vector3 basePosition);
    engine::Vector3 SeparationCandidate(int index, int attempt, engine::Vector3 basePosition, float minDistance) const;
    float ClosestResolvedDistanceSqr(engine::Vector3 position) const;
    engine::Vector3 StoreResolvedTargetPosition(int index, engine::Vector3 position);
    engine::Vector3 ConstrainTargetPosition(engine::Vector3 position) const;

    float PositiveNoise(int n, int salt) const;
    float CenteredNoise(int n, int salt) const;

    StageTargetLayoutConfig config_{.Stage = 1};
    std::vector<engine::Vector3> resolvedTargetPositions_;
    MapFloorArea floorArea_;
    bool hasFloorArea_ = false;
    engine::Vector3 stageStartPosition_;
    float screenSafeHalfAcross_ = 0, screenSafeHalfWidth_ = 0, screenSafeHalfHeight_ = 0;
    bool hasScreenSafeAcross_ = false;
};

}  // namespace quorbit
