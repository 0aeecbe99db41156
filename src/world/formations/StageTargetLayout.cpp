// Configuration, path geometry and the measures of the procedural target layout.
#include "world/formations/StageTargetLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "world/config/StageFieldTuning.h"
#include "world/formations/StageTargetHash.h"

namespace quorbit {
namespace {

using engine::Vector3;

// Share of the half across that the row offset and across jitter may use while the box holds.
constexpr float kScreenCapShare = 0.08f;

// Rounds up for values of 0 or more: 7 targets at 3 per line need (7 + 2) / 3 = 3 lines, and 0
// targets need 0, which callers raise to 1 themselves.
int CeilDiv(int value, int divisor) { return (value + divisor - 1) / divisor; }

}  // namespace

void StageTargetLayout::Configure(const StageTargetLayoutConfig& config) {
    config_ = config;
    config_.TargetCount = std::max(0, config.TargetCount);
    // At least one column, because the grid layout divides target indices by this number and the
    // loose rows need room for one target to make progress.
    config_.GridColumns = std::max(1, config.GridColumns);
    config_.TargetXSpacing = std::max(0.1f, config.TargetXSpacing);
    config_.TargetYSpacing = std::max(0.1f, config.TargetYSpacing);
    config_.TargetJitterX = std::max(0.0f, config.TargetJitterX);
    config_.TargetJitterY = std::max(0.0f, config.TargetJitterY);
    config_.TargetRowOffset = std::max(0.0f, config.TargetRowOffset);
    config_.TargetFirstInset = std::max(0.0f, config.TargetFirstInset);
    config_.TargetMinSeparation = std::max(0.1f, config.TargetMinSeparation);
    config_.TargetZoneOverlap = engine::Mathf::Clamp01(config.TargetZoneOverlap);
    // Stored positions belong to the old config. Without this, a reconfigured stage would get back
    // the previous stage's targets.
    resolvedTargetPositions_.clear();
}

// Targets already resolved keep the place they got on the former floor, so set the floor before
// asking for positions.
void StageTargetLayout::SetFloorArea(const MapFloorArea& area) {
    floorArea_ = area;
    hasFloorArea_ = true;
}

void StageTargetLayout::ClearFloorArea() {
    floorArea_ = MapFloorArea();
    hasFloorArea_ = false;
}

void StageTargetLayout::SetScreenSafeArea(float halfAcross, float halfWidth, float halfHeight) {
    screenSafeHalfAcross_ = std::max(0.0f, halfAcross);
    screenSafeHalfWidth_ = std::max(0.0f, halfWidth);
    screenSafeHalfHeight_ = std::max(0.0f, halfHeight);
    // All three extents are needed for the box to hold; a single zero switches off every cap and
    // narrowing that depends on it.
    hasScreenSafeAcross_ = screenSafeHalfAcross_ > 0 && screenSafeHalfWidth_ > 0 && screenSafeHalfHeight_ > 0;
}

void StageTargetLayout::ClearScreenSafeArea() { SetScreenSafeArea(0, 0, 0); }

bool StageTargetLayout::Circular() const { return config_.Layout == StageFieldLayout::Circular; }

bool StageTargetLayout::WideVerticalLayout() const { return !Circular() && !Diagonal(); }

bool StageTargetLayout::HorizontalPath() const {
    return !Diagonal() && (config_.Direction == StageDirection::Right || config_.Direction == StageDirection::Left);
}

// The diagonal layout overrides the configured direction. A direction without a case of its own
// runs towards +y.
Vector3 StageTargetLayout::PathDirection() const {
    if (Diagonal()) return StageFieldTuning::DiagonalRightDirection();
    switch (config_.Direction) {
        case StageDirection::Down:
            return {0, -1, 0};
        case StageDirection::Right:
            return {1, 0, 0};
        case StageDirection::Left:
            return {-1, 0, 0};
        default:
            return {0, 1, 0};
    }
}

// The name holds for the walker only on some paths: going down (0, -1) it gives (1, 0), but going
// up (0, 1) it gives (-1, 0), which is world left. Across offsets change side with the direction.
Vector3 StageTargetLayout::PathRight() const {
    const Vector3 d = PathDirection();
    return {-d.y, d.x, 0};
}

Vector3 StageTargetLayout::StartPosition() const {
    if (Circular()) return Vector3::Zero();
    if (Diagonal()) {
        // Without a floor there is no edge to measure the inset from, so a fixed point stands in.
        if (!hasFloorArea_) return {-3.5f, -3.5f, 0};
        // Floor coordinates are centred, so subtracting HalfAlong turns an inset from the near
        // edge into a local one: inset 2 on a floor with HalfAlong 10 gives -8.
        return floorArea_.LocalToWorld(StageFieldTuning::DiagonalPlayerStartInset() - floorArea_.HalfAlong, 0);
    }
    // Compares the squared length, so a start within about 0.00001 units of the origin counts as
    // not set.
    return stageStartPosition_.SqrMagnitude() < 1e-10f ? DefaultStartPosition() : stageStartPosition_;
}

Vector3 StageTargetLayout::DefaultStartPosition() const {
    // The absolute value makes the sign of the tuning irrelevant: the start lies behind the origin
    // for every direction.
    return -PathDirection() * std::fabs(StageFieldTuning::VerticalPlayerStartY());
}

float StageTargetLayout::FieldSpan() const {
    if (Circular()) return StageFieldTuning::StepDistance() * static_cast<float>(config_.TargetCount);
    if (Diagonal()) {
        // Counts gaps, not lines: 6 lines and a boss line give 6 + 1 - 1 = 6 gaps, and at spacing
        // 2 a span of 12. The floor of 1 below keeps the span positive when there is a single
        // line.
        const int lines = StageFieldTuning::DiagonalLineCount() + BossLineExtra() - 1;
        return std::max(config_.TargetXSpacing * static_cast<float>(lines), 1.0f);
    }
    return VerticalContentLength();
}

// The boss stands beyond the last normal line, so it sets the length whenever there is one.
float StageTargetLayout::VerticalContentLength() const {
    return (config_.HasBoss ? VerticalBossAlong() : LastVerticalTargetAlong()) +
           StageFieldTuning::VerticalLastTargetInset();
}

float StageTargetLayout::VerticalContentWidth() const {
    const int columns = config_.GridColumns;
    // The stream has its own column spacing and jitter, so its width can't be taken from the grid
    // columns.
    const float content = config_.UseTargetZones
                              ? StreamContentWidth()
                              : StageFieldTuning::DiagonalTargetSize() +
                                    AcrossSpacing(config_.TargetYSpacing, columns) * static_cast<float>(columns - 1);
    return content + 2 * StageFieldTuning::DiagonalTargetVerticalPadding();
}

float StageTargetLayout::DiagonalContentWidth() const {
    const int lines = std::max(StageFieldTuning::DiagonalLineCount() + BossLineExtra() - 1, 0);
    return StageFieldTuning::DiagonalFirstTargetInset() + config_.TargetXSpacing * static_cast<float>(lines) +
           StageFieldTuning::DiagonalLastTargetInset();
}

float StageTargetLayout::DiagonalContentHeight() const {
    const int perLine = StageFieldTuning::DiagonalTargetsPerLine();
    return StageFieldTuning::DiagonalTargetSize() +
           AcrossSpacing(config_.TargetYSpacing, perLine) * static_cast<float>(std::max(perLine - 1, 0)) +
           2 * StageFieldTuning::DiagonalTargetVerticalPadding();
}

int StageTargetLayout::NonBossTargetCount() const {
    return std::max(config_.TargetCount - (config_.HasBoss ? 1 : 0), 0);
}

// The boss takes an extra line only if normal targets stand before it; alone, it uses the first
// line and adds no length.
int StageTargetLayout::BossLineExtra() const { return config_.HasBoss && NonBossTargetCount() > 0 ? 1 : 0; }

float StageTargetLayout::EffectiveRowOffset() const { return ScreenCapped(config_.TargetRowOffset); }

float StageTargetLayout::EffectiveTargetJitterX() const { return ScreenCapped(config_.TargetJitterX); }

float StageTargetLayout::ScreenCapped(float value) const {
    // With a half across of 5 the cap is 0.4, so a configured jitter of 0.6 becomes 0.4 and one of
    // 0.3 stays.
    return BoxSet() ? std::min(value, std::max(screenSafeHalfAcross_ * kScreenCapShare, 0.0f)) : value;
}

float StageTargetLayout::AcrossSpacing(float desired, int count) const {
    if (count < 2 || !BoxSet()) return desired;
    // Offset and jitter can go either way, so both are reserved twice, along with one target size
    // for the two outer halves. With a half across of 4, size 1, jitter 0.2 and offset 0.3, 2 of
    // the 8 units are used up; 4 targets share the other 6 over 3 gaps, so the spacing is at most
    // 2.
    const float used = StageFieldTuning::DiagonalTargetSize() + 2 * EffectiveTargetJitterX() + 2 * EffectiveRowOffset();
    const float freeWidth = std::max(2 * screenSafeHalfAcross_ - used, 0.1f);
    return std::min(desired, freeWidth / static_cast<float>(count - 1));
}

float StageTargetLayout::SafeAcrossDiameter() const {
    return BoxSet() ? 2 * screenSafeHalfAcross_ : std::numeric_limits<float>::infinity();
}

float StageTargetLayout::StreamColumnSpacing() const {
    const float wanted = StageFieldTuning::DefaultStreamColumnSpacing();
    if (!BoxSet()) return wanted;
    // Same narrowing as AcrossSpacing, but with the stream's own jitter. The lower limits of 0.1
    // and of one gap keep the result positive and the division defined for a single target per
    // row.
    const float freeWidth = SafeAcrossDiameter() - (StageFieldTuning::DiagonalTargetSize() +
                                                    2 * StageFieldTuning::DefaultStreamColumnJitter());
    return std::min(wanted, std::max(freeWidth, 0.1f) / static_cast<float>(std::max(StreamTargetsPerRow() - 1, 1)));
}

float StageTargetLayout::StreamRowSpacing() const {
    // At least 1.35 target sizes, so successive rows stay clear of each other before jitter,
    // however small the tuned spacing is.
    return std::max(StageFieldTuning::DefaultStreamRowSpacing(), StageFieldTuning::DiagonalTargetSize() * 1.35f);
}

float StageTargetLayout::StreamContentWidth() const {
    return StageFieldTuning::DiagonalTargetSize() +
           StreamColumnSpacing() * static_cast<float>(std::max(StreamTargetsPerRow() - 1, 0)) +
           2 * StageFieldTuning::DefaultStreamColumnJitter();
}

// A tuning of no targets per row would divide by zero; one per row is the nearest layout.
int StageTargetLayout::StreamTargetsPerRow() const {
    return std::max(1, StageFieldTuning::DefaultStreamTargetsPerRow());
}

int StageTargetLayout::StreamRowCount() const {
    return std::max(1, CeilDiv(NonBossTargetCount(), StreamTargetsPerRow()));
}

int StageTargetLayout::StreamRowMonsterCount(int row) const {
    const int perRow = StreamTargetsPerRow();
    // With 10 targets at 4 per row, row 2 holds 10 - 8 = 2. Row 3 would come to -2 and is raised
    // to 1, so callers can rely on at least one.
    return std::clamp(NonBossTargetCount() - row * perRow, 1, perRow);
}

int StageTargetLayout::LooseRowTargetCount(int row) const {
    // The cap by GridColumns, which Configure keeps at 1 or more, means no row is empty;
    // LooseRowOf depends on that to finish.
    return std::min(row % 3 == 1 ? 4 : 3, config_.GridColumns);
}

int StageTargetLayout::LooseRowOf(int index, int& slot) const {
    // Walks the rows, with before counting the targets in the rows already passed. With 4 or more
    // columns, index 5 skips the 3 targets of row 0 and stops in row 1 with slot 2.
    int row = 0;
    int before = 0;
    while (before + LooseRowTargetCount(row) <= index) before += LooseRowTargetCount(row++);
    slot = index - before;
    return row;
}

int StageTargetLayout::VerticalLineCount() const {
    if (config_.UseTargetZones) return StreamRowCount();
    const int targets = NonBossTargetCount();
    if (!config_.UseLooseRows) return std::max(1, CeilDiv(targets, config_.GridColumns));
    if (targets <= 0) return 1;
    int slot = 0;
    // Loose rows differ in size, so the count comes from the row of the last target: 8 targets
    // with 4 or more columns put index 7 in row 2, which makes 3 lines.
    return LooseRowOf(targets - 1, slot) + 1;
}

float StageTargetLayout::LastVerticalTargetAlong() const {
    if (config_.UseTargetZones) {
        return config_.TargetFirstInset + StreamRowSpacing() * static_cast<float>(std::max(StreamRowCount() - 1, 0));
    }
    // The first line already stands at the inset, so n lines add n - 1 spacings.
    return config_.TargetFirstInset + config_.TargetXSpacing * static_cast<float>(std::max(VerticalLineCount() - 1, 0));
}

float StageTargetLayout::BossLineSpacing() const {
    return config_.UseTargetZones ? StreamRowSpacing() * 1.4f : config_.TargetXSpacing;
}

float StageTargetLayout::VerticalBossAlong() const {
    // With no normal targets there is no last line to go beyond, and the boss takes the place of
    // the first line.
    if (NonBossTargetCount() <= 0) return config_.TargetFirstInset;
    return LastVerticalTargetAlong() + BossLineSpacing();
}

float StageTargetLayout::PositiveNoise(int n, int salt) const {
    // Adds the configured stage to the hash, so the same index and salt give another value on
    // another stage.
    return StageTargetHash::PositiveNoise(n, salt, config_.Stage);
}

float StageTargetLayout::CenteredNoise(int n, int salt) const {
    return StageTargetHash::CenteredNoise(n, salt, config_.Stage);
}

}  // namespace quorbit
