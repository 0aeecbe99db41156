/*
 * Computes where the weekly boss stands each frame. The constructor turns the day's footprint into
 * bounds for the boss's centre, and Tick advances the clock and runs the one movement pattern
 * fixed for the day. Reflect carries its position and direction from tick to tick, while the other
 * two patterns derive the whole pose from the elapsed time. Each result lands in one stored frame
 * whose part offsets view the controller's own vector, so that vector must keep its size and
 * storage.
 */
#include "modes/weeklyboss/WeeklyBossMotionController.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "modes/weeklyboss/WeeklyBossFootprintCatalog.h"
#include "world/combat/CombatHitShape.h"

namespace quorbit {

namespace {

// Keeps the figure-eight phase from dividing by zero when the centre has no room to move.
constexpr float MinimumLoopLengthCells = 0.001f;
// A narrower lane counts as having no width, which keeps a zero divisor out of the fmod.
constexpr float MinimumSplitSpan = 0.0001f;

engine::Vector2 CellOffsetFromMaskCenter(const CombatCellMask& mask, MaskCell cell) {
    // With 5 columns, x = 0 gives -2 and x = 4 gives 2; with 4 columns the offsets run from -1.5
    // to 1.5.
    return {static_cast<float>(cell.x) - static_cast<float>(mask.Columns() - 1) * 0.5f,
            static_cast<float>(cell.y) - static_cast<float>(mask.Rows() - 1) * 0.5f};
}

// The low and high centre along one axis that keeps the cells from low to high offset, with half a cell
// of margin, inside [areaMin, areaMax]; both the area's middle when the footprint does not fit.
void CenterRange(float areaMin, float areaMax, float cell, float lowOffset, float highOffset, float& low, float& high) {
    // For an area from 0 to 10, a cell of 1 and offsets from -2 to 2, the centre may go from 2.5
    // to 7.5.
    low = areaMin + cell * 0.5f - cell * lowOffset;
    high = areaMax - cell * 0.5f - cell * highOffset;
    if (low > high) low = high = (areaMin + areaMax) * 0.5f;
}

engine::Rect CenterBoundsOf(const CombatCellMask& mask, const engine::Rect& area, engine::Vector2 cellSize) {
    // Needs at least one occupied cell. Only occupied cells count, so a lopsided footprint gets
    // bounds that are not centred in the area.
    engine::Vector2 lowest = CellOffsetFromMaskCenter(mask, mask.Cells().front());
    engine::Vector2 highest = lowest;
    for (const MaskCell cell : mask.Cells()) {
        const engine::Vector2 offset = CellOffsetFromMaskCenter(mask, cell);
        lowest = {std::min(lowest.x, offset.x), std::min(lowest.y, offset.y)};
        highest = {std::max(highest.x, offset.x), std::max(highest.y, offset.y)};
    }
    engine::Vector2 low, high;
    CenterRange(area.x, area.XMax(), cellSize.x, lowest.x, highest.x, low.x, high.x);
    CenterRange(area.y, area.YMax(), cellSize.y, lowest.y, highest.y, low.y, high.y);
    return engine::Rect::MinMax(low, high);
}

// The loop's polyline length in cells: the centre travels it once per π of phase.
float FigureEightLength(const engine::Rect& bounds, engine::Vector2 cellSize) {
    // Sums 64 straight steps along the curve TickFigureEight follows, starting from its point at t
    // = 0, the origin. Dividing by the cell size gives a length in cells, to match a speed in
    // cells per second.
    const engine::Vector2 half = bounds.Size() * 0.5f;
    engine::Vector2 previous;
    float length = 0;
    for (int i = 1; i <= WeeklyBossMotionController::FigureEightLengthSamples; ++i) {
        const float t = static_cast<float>(i) * engine::Mathf::kPi /
                        static_cast<float>(WeeklyBossMotionController::FigureEightLengthSamples);
        const engine::Vector2 point{half.x * std::sin(2 * t) / cellSize.x, half.y * std::sin(4 * t) / cellSize.y};
        length += engine::Vector2::Distance(previous, point);
        previous = point;
    }
    return std::max(length, MinimumLoopLengthCells);
}

// Folds the position back into [min, max] off either end, turning the direction each time.
void ReflectAxis(float& position, float& direction, float min, float max) {
    // With no room the position is pinned and stops; the loop below would otherwise flip it around
    // a single point without end.
    if (min >= max) {
        position = min;
        direction = 0;
        return;
    }
    // Loops because a long step can overshoot both ends: in 2.5 to 7.5, position 14 folds to 1 and
    // then to 4, and leaves with a positive direction.
    while (position < min || position > max) {
        if (position > max) {
            position = max - (position - max);
            direction = -std::fabs(direction);
        } else {
            position = min + (min - position);
            direction = std::fabs(direction);
        }
    }
}

// The day, once the arguments have passed their checks.
WeeklyBossTowerDay Validated(WeeklyBossTowerDay day, const engine::Rect& movementArea, engine::Vector2 cellSize,
                             float cellsPerSecond, engine::Vector2 reflectInitialDirection) {
    // The comparisons are negated so that NaN is refused as well. These checks run while the first
    // member is initialised, before the footprint is looked up.
    if (!(movementArea.width > 0) || !(movementArea.height > 0)) throw std::out_of_range("movementArea");
    if (!(cellSize.x > 0) || !(cellSize.y > 0)) throw std::out_of_range("cellSize");
    if (!(cellsPerSecond > 0)) throw std::out_of_range("cellsPerSecond");
    if (!(reflectInitialDirection.SqrMagnitude() > 0.0001f)) throw std::out_of_range("reflectInitialDirection");
    return day;
}

}  // namespace

WeeklyBossMotionController::WeeklyBossMotionController(WeeklyBossTowerDay day, engine::Vector2 startCenter,
                                                       engine::Rect movementArea, engine::Vector2 cellSize,
                                                       float cellsPerSecond, engine::Vector2 reflectInitialDirection)
    : day_(Validated(day, movementArea, cellSize, cellsPerSecond, reflectInitialDirection)),
      pattern_(WeeklyBossRules::Movement(day)),
      mask_(WeeklyBossFootprintCatalog::For(day)),
      movementArea_(movementArea),
      cellSize_(cellSize),
      cellsPerSecond_(cellsPerSecond) {
    const auto parts = static_cast<std::size_t>(mask_.OccupiedCellCount());
    partOffsets_.assign(parts, {});
    partWorldCenters_.assign(parts, {});

    // byRow lists part indices from the lowest row up, and the loop inverts it into a rank per
    // part. Rows 2, 0, 1 give the order 1, 2, 0 and so the ranks 2, 0, 1. The stable sort keeps
    // the mask's order within a row.
    std::vector<int> byRow(parts);
    std::iota(byRow.begin(), byRow.end(), 0);
    std::stable_sort(byRow.begin(), byRow.end(), [&](int a, int b) { return mask_.Cells()[a].y < mask_.Cells()[b].y; });
    splitFollowRanks_.assign(parts, 0);
    for (std::size_t rank = 0; rank < parts; ++rank) splitFollowRanks_[byRow[rank]] = static_cast<int>(rank);

    // The order matters: the loop length and the clamped start position both need the centre
    // bounds.
    centerBounds_ = CenterBoundsOf(mask_, movementArea_, cellSize_);
    figureEightLengthCells_ = FigureEightLength(centerBounds_, cellSize_);
    reflectPosition_ = ClampIntoRect(startCenter, centerBounds_);
    reflectDirection_ = reflectInitialDirection.Normalized();
    current_ = {engine::Vector3(reflectPosition_), partOffsets_};
}

const WeeklyBossMotionFrame& WeeklyBossMotionController::Tick(float deltaTime) {
    // Also true for NaN, so a bad time step cannot spoil the clock.
    if (!(deltaTime > 0)) return current_;
    elapsed_ += deltaTime;
    switch (pattern_) {
        case WeeklyBossMovementPattern::Reflect:
            TickReflect(deltaTime);
            break;
        case WeeklyBossMovementPattern::FigureEight:
            TickFigureEight();
            break;
        case WeeklyBossMovementPattern::SplitHorizontal:
            TickSplitHorizontal();
            break;
    }
    return current_;
}

void WeeklyBossMotionController::TickReflect(float deltaTime) {
    // Scaling the direction by the cell size makes the speed count cells on each axis, even when
    // cells are not square.
    reflectPosition_ += engine::Vector2::Scale(reflectDirection_, cellSize_) * (cellsPerSecond_ * deltaTime);
    ReflectAxis(reflectPosition_.x, reflectDirection_.x, centerBounds_.x, centerBounds_.XMax());
    ReflectAxis(reflectPosition_.y, reflectDirection_.y, centerBounds_.y, centerBounds_.YMax());
    current_.Center = engine::Vector3(reflectPosition_);
}

void WeeklyBossMotionController::TickFigureEight() {
    // The phase reaches π after length / speed seconds: a loop of 20 cells at 4 cells per second
    // takes 5 s. The path starts from the middle of the bounds, whatever the start centre was.
    const float phase =
        elapsed_ * cellsPerSecond_ / std::max(figureEightLengthCells_, MinimumLoopLengthCells) * engine::Mathf::kPi;
    const engine::Vector2 half = centerBounds_.Size() * 0.5f;
    const engine::Vector2 center =
        centerBounds_.Center() + engine::Vector2{std::sin(2 * phase) * half.x, std::sin(4 * phase) * half.y};
    current_.Center = engine::Vector3(center);
}

void WeeklyBossMotionController::TickSplitHorizontal() {
    const engine::Vector2 halfCell = cellSize_ * 0.5f;
    // The lane spans the whole area less half a cell at each side, not the centre bounds, since
    // the parts move separately here.
    const float laneLeft = movementArea_.x + halfCell.x;
    const float span = std::max(0.0f, movementArea_.XMax() - halfCell.x - laneLeft);
    const float partCount = static_cast<float>(partOffsets_.size());
    // The head start of one cell per follower keeps the last rank from starting below zero: with 5
    // parts, rank 0 starts 4 cells along and rank 4 at 0.
    const float travel = cellSize_.x * cellsPerSecond_ * elapsed_ + cellSize_.x * std::max(partCount - 1, 0.0f);
    const float middleY = movementArea_.Center().y;

    engine::Vector2 sum;
    for (std::size_t i = 0; i < partWorldCenters_.size(); ++i) {
        const MaskCell cell = mask_.Cells()[i];
        float lane = 0;
        if (span > MinimumSplitSpan) {
            // A triangle wave between the lane's ends; a higher rank trails by one cell.
            lane = std::fmod(std::max(0.0f, travel - cellSize_.x * static_cast<float>(splitFollowRanks_[i])), 2 * span);
            // The way back: with a span of 8, a distance of 10 becomes 6.
            if (lane > span) lane = 2 * span - lane;
        }
        const float y = middleY + CellOffsetFromMaskCenter(mask_, cell).y * cellSize_.y;
        partWorldCenters_[i] = {
            laneLeft + lane, engine::Mathf::Clamp(y, movementArea_.y + halfCell.y, movementArea_.YMax() - halfCell.y)};
        sum += partWorldCenters_[i];
    }
    // The centre is the mean of the part positions, so it moves with them and the offsets must be
    // worked out anew each tick.
    const engine::Vector2 center = sum / partCount;
    // The hit shape puts part i at centre + cell size × (cell − mask centre) + offset.
    for (std::size_t i = 0; i < partOffsets_.size(); ++i)
        partOffsets_[i] = partWorldCenters_[i] - center -
                          engine::Vector2::Scale(cellSize_, CellOffsetFromMaskCenter(mask_, mask_.Cells()[i]));
    current_.Center = engine::Vector3(center);
}

}  // namespace quorbit
