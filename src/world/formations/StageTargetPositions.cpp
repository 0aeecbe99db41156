// The procedural target layouts: step path, spiral arena, vertical grid, loose rows, stream rows,
// diagonal lines across the floor, and the boss positions.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/math/Mathf.h"
#include "world/config/StageFieldTuning.h"
#include "world/formations/StageTargetHash.h"
#include "world/formations/StageTargetLayout.h"

namespace quorbit {
namespace {

using engine::Vector3;
using StageTargetHash::PermuteSlot;

// The golden angle in radians, about 137.5 degrees. Turning by it keeps successive spiral points
// from lining up in spokes.
constexpr float kGoldenAngle = 2.399963f;

// Salts of the hashes, one per use, so no two variations move together.
constexpr int kAcrossJitterSalt = 11;
constexpr int kAlongJitterSalt = 29;
constexpr int kStreamAlongSalt = 317;
// Used by both the stream and the loose rows, which can't be active together because the stream
// takes precedence.
constexpr int kStreamAcrossSalt = 331;
constexpr int kBossAngleSalt = 509;
constexpr int kBossRadiusSalt = 601;
constexpr int kLooseRowShiftSalt = 937;
constexpr int kDiagonalSlotSalt = 701;
constexpr int kGridSlotSalt = 743;
constexpr int kLooseSlotSalt = 911;

}  // namespace

// The circular layout is decided first and ignores the floor. After that a floor selects the dense
// layouts, and without one normal targets follow the step path. Bosses return before any
// separation, so they leave no stored position for others to be pushed away from.
Vector3 StageTargetLayout::TargetPosition(int index, bool boss) {
    assert(index >= 0 && "target positions are stored by index from 0");
    if (Circular())
        return boss ? RandomCirclePoint(index) : ResolveSeparatedTargetPosition(index, SpiralPosition(index));
    if (boss) {
        if (hasFloorArea_) return DenseBossPosition();
        // Without a floor the diagonal boss continues the step path at its own index, since the
        // dense diagonal formula needs the floor's extent.
        return Diagonal() ? StepPathPosition(index) : DenseVerticalBossPosition();
    }
    if (!hasFloorArea_) return ResolveSeparatedTargetPosition(index, StepPathPosition(index));
    const Vector3 base = DenseTargetPosition(index);
    // Stream rows are spaced by their own rules and never pushed apart.
    if (config_.UseTargetZones && !Diagonal()) return base;
    return ResolveSeparatedTargetPosition(index, base);
}

Vector3 StageTargetLayout::AtAlongAcross(float along, float across) const {
    return StartPosition() + PathDirection() * along + PathRight() * across;
}

Vector3 StageTargetLayout::StepPathPosition(int index) const {
    // The index is raised by one so that target 0 stands a full step ahead of the start and not on
    // it.
    return AtAlongAcross(StageFieldTuning::StepDistance() * static_cast<float>(index + 1), LayoutX(index));
}

float StageTargetLayout::LayoutX(int index) const {
    switch (config_.Layout) {
        case StageFieldLayout::Tree:
            // Five targets sweep from side to side and then start over: indices 0 to 4 give -1.6,
            // -0.8, 0, 0.8 and 1.6.
            return static_cast<float>(index % 5 - 2) * 0.8f;
        case StageFieldLayout::Scattered:
            return std::sin(static_cast<float>(index) * 1.7f) * 1.5f;
        default:
            return 0;
    }
}

Vector3 StageTargetLayout::SpiralPosition(int index) const {
    const float angle = static_cast<float>(index) * kGoldenAngle;
    // The share of the disc's area inside this point; the square root below turns it into a
    // radius, which spreads targets evenly instead of crowding the centre. With 2 targets, index 0
    // has share 0.25 and stands at half the radius. The added 0.5 keeps it off the exact centre.
    const float share = (static_cast<float>(index) + 0.5f) / static_cast<float>(std::max(config_.TargetCount, 1));
    const float radius = StageFieldTuning::CircleRadius() * std::sqrt(share);
    return {radius * std::cos(angle), radius * std::sin(angle), 0};
}

Vector3 StageTargetLayout::RandomCirclePoint(int index) const {
    const float theta = PositiveNoise(index, kBossAngleSalt) * 2 * engine::Mathf::kPi;
    // The square root makes equal areas equally likely. Angle and radius use separate salts, since
    // a shared one would tie them together and confine the points to one curve. The point is fixed
    // for a given index and stage.
    const float radius = StageFieldTuning::CircleRadius() * std::sqrt(PositiveNoise(index, kBossRadiusSalt));
    return {radius * std::cos(theta), radius * std::sin(theta), 0};
}

float StageTargetLayout::TargetAcrossJitter(int index, int lineIndex) const {
    // Neighbouring lines shift in opposite directions, so an offset of 0.3 puts them 0.6 apart
    // sideways before jitter. The shift depends on the line and the jitter on the target, so a
    // line moves as a whole while its targets vary.
    const float rowShift = lineIndex % 2 != 0 ? EffectiveRowOffset() : -EffectiveRowOffset();
    return rowShift + CenteredNoise(index, kAcrossJitterSalt) * EffectiveTargetJitterX();
}

float StageTargetLayout::TargetAlongJitter(int index) const {
    return config_.TargetJitterY * CenteredNoise(index, kAlongJitterSalt);
}

Vector3 StageTargetLayout::DenseTargetPosition(int index) const {
    return Diagonal() ? DenseDiagonalTargetPosition(index) : DenseVerticalTargetPosition(index);
}

Vector3 StageTargetLayout::DenseVerticalTargetPosition(int index) const {
    // The stream wins when both flags are set, the same order in which VerticalLineCount tests
    // them; the two must agree or lengths and positions would drift apart.
    if (config_.UseTargetZones) return DenseVerticalStreamTargetPosition(index);
    if (config_.UseLooseRows) return DenseLooseVerticalTargetPosition(index);
    return DenseGridTargetPosition(index);
}

Vector3 StageTargetLayout::DenseGridTargetPosition(int index) const {
    const int columns = config_.GridColumns;
    const int line = index / columns;
    // Shuffles the targets within their line, so index order doesn't run straight across. A
    // permutation keeps two targets of a line from getting the same slot.
    const int slot = PermuteSlot(index % columns, columns, line, kGridSlotSalt, config_.Stage);
    const float spacing = AcrossSpacing(config_.TargetYSpacing, columns);
    // Centres the line on the path: 5 columns at spacing 1 stand at -2 to 2 before shift and
    // jitter.
    float across = spacing * static_cast<float>(slot) - static_cast<float>(columns - 1) * spacing * 0.5f +
                   TargetAcrossJitter(index, line);
    // Clamped after shift and jitter, since either could carry an outer target past the limit.
    across = ClampAcrossForScreen(PathDirection(), PathRight(), 0, across);
    const float along =
        config_.TargetXSpacing * static_cast<float>(line) + config_.TargetFirstInset + TargetAlongJitter(index);
    return AtAlongAcross(along, across);
}

Vector3 StageTargetLayout::DenseLooseVerticalTargetPosition(int index) const {
    int slot = 0;
    const int row = LooseRowOf(index, slot);
    const int count = LooseRowTargetCount(row);
    const int position = PermuteSlot(slot, count, row, kLooseSlotSalt, config_.Stage);
    // The spacing of a full grid line keeps loose rows as wide as the grid would be.
    const float spacing = AcrossSpacing(config_.TargetYSpacing, config_.GridColumns);
    // Narrower than a grid line: rows of up to 3 get 0.72 of the grid spacing between neighbours
    // and larger ones 0.86. At spacing 1, a row of 4 is 0.86 * 3 = 2.58 wide.
    const float width = (count <= 3 ? 0.72f : 0.86f) * spacing * static_cast<float>(std::max(count - 1, 0));
    const float slotSpacing = count < 2 ? 0 : width / static_cast<float>(count - 1);
    // The first noise is keyed by row and moves the whole row by up to 0.22 of a spacing; the last
    // is keyed by target and stays within 0.08, however large the configured jitter is.
    float across = spacing * CenteredNoise(row, kLooseRowShiftSalt) * 0.22f +
                   slotSpacing * static_cast<float>(position) - width * 0.5f +
                   CenteredNoise(index, kStreamAcrossSalt) * std::min(config_.TargetJitterX, 0.08f);
    across = ClampAcrossForScreen(PathDirection(), PathRight(), 0, across);
    const float along =
        config_.TargetFirstInset + config_.TargetXSpacing * static_cast<float>(row) + TargetAlongJitter(index);
    return AtAlongAcross(along, across);
}

Vector3 StageTargetLayout::DenseVerticalStreamTargetPosition(int index) const {
    const int perRow = StreamTargetsPerRow();
    const int row = index / perRow;
    const int column = index % perRow;
    const int count = StreamRowMonsterCount(row);
    const float spacing = StreamColumnSpacing();
    const int last = std::max(count - 1, 0);
    const float alongJitter = StageFieldTuning::DefaultStreamRowJitter() * CenteredNoise(index, kStreamAlongSalt);
    // Staggers neighbouring rows by 0.36 of a spacing in total. A row with a single target stays
    // on the path's centre line, apart from its jitter.
    const float rowShift = count < 2 ? 0 : (row % 2 != 0 ? 0.18f : -0.18f) * spacing;
    // Centres on the targets this row really has, so a short last row sits in the middle. Three
    // targets at spacing 1 in an even row stand at -1.18, -0.18 and 0.82 before jitter.
    float across = -spacing * static_cast<float>(last) * 0.5f +
                   spacing * static_cast<float>(std::clamp(column, 0, last)) + rowShift +
                   StageFieldTuning::DefaultStreamColumnJitter() * CenteredNoise(index, kStreamAcrossSalt);
    // The along jitter is passed in as well, because on a box of limited height and width it
    // affects how far across the target may go.
    across = ClampAcrossForScreen(PathDirection(), PathRight(), alongJitter, across);
    const float along = alongJitter + config_.TargetFirstInset + StreamRowSpacing() * static_cast<float>(row);
    return AtAlongAcross(along, across);
}

Vector3 StageTargetLayout::DenseDiagonalTargetPosition(int index) const {
    const int perLine = StageFieldTuning::DiagonalTargetsPerLine();
    // A tuning of no targets per line would divide by zero; one per line is the nearest layout.
    const int line = index / std::max(perLine, 1);
    // The unguarded perLine may go in here: PermuteSlot returns slot 0 for any count below 2.
    const int slot = PermuteSlot(index % std::max(perLine, 1), perLine, line, kDiagonalSlotSalt, config_.Stage);
    const float lineStep = StageFieldTuning::DiagonalLineCount() < 2 ? 0 : config_.TargetXSpacing;
    const float spacing = perLine < 2 ? 0 : AcrossSpacing(config_.TargetYSpacing, perLine);
    const float alongJitter = TargetAlongJitter(index);
    float across =
        spacing * (static_cast<float>(slot) - static_cast<float>(perLine - 1) * 0.5f) + TargetAcrossJitter(index, line);
    // Uses the floor's own axes, the ones LocalToWorld places the target by, and not the path's.
    across = ClampAcrossForScreen(floorArea_.Along, floorArea_.Across, alongJitter, across);
    const float along = lineStep * static_cast<float>(line) + StageFieldTuning::DiagonalFirstTargetInset() -
                        floorArea_.HalfAlong + alongJitter;
    return floorArea_.LocalToWorld(along, across);
}

Vector3 StageTargetLayout::DenseBossPosition() const {
    if (!Diagonal()) return DenseVerticalBossPosition();
    // Lines count from 0, so the line count itself is the index of the line after the last one.
    const float beyondLastLine =
        StageFieldTuning::DiagonalFirstTargetInset() - floorArea_.HalfAlong +
        config_.TargetXSpacing * static_cast<float>(std::max(StageFieldTuning::DiagonalLineCount(), 0));
    // The boss moves back towards the last line when the floor is too short for another full
    // spacing, which keeps the inset from the far edge. With HalfAlong 10 and last inset 2 it
    // stands at 8 at most.
    const float along = std::min(floorArea_.HalfAlong - StageFieldTuning::DiagonalLastTargetInset(), beyondLastLine);
    return floorArea_.LocalToWorld(along, 0);
}

Vector3 StageTargetLayout::DenseVerticalBossPosition() const { return AtAlongAcross(VerticalBossAlong(), 0); }

}  // namespace quorbit
