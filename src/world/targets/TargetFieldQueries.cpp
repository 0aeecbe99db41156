// The hit queries of TargetFieldCore; its registration and bookkeeping are in TargetFieldCore.cpp.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "world/combat/CombatDamage.h"
#include "world/combat/CombatHitFeedback.h"
#include "world/formations/FormationCellGeometry.h"
#include "world/targets/TargetFieldCore.h"

namespace quorbit {

namespace {

// Finds targets for shots, areas and selection, and deals the damage of those that hit. Queries
// take candidates from the spatial grid or from the registered list, drop the unselectable ones,
// then measure the exact hit shape, the aim position or the cell distance. Line and Pierce share
// one path: TryBeginLine fixes the segment, CollectLineHits fills lineHits_ in order of distance,
// and ApplyLineHit deals each hit. shapeHits_ is shared scratch space for the shape tests, so its
// contents must be used before the next test.
constexpr float kLargest = std::numeric_limits<float>::max();
// Directions with a squared length at most this do nothing.
constexpr float kMinimumDirectionSqr = 0.0001f;
// Keeps a cell range below the distance of unrelated cells, so no range reaches another grid.
constexpr double kLargestCellRange = CombatCellAddress::Unrelated - 1;

// A whole number of cells, at least 0; infinity and NaN give 0 rather than an undefined cast.
int WholeCells(double cells) {
    if (!std::isfinite(cells)) return 0;
    // The cast drops a fraction, so callers floor or ceil first: 2.5 cells arrive as 2 or 3, and
    // -1 becomes 0.
    return static_cast<int>(std::clamp(cells, 0.0, kLargestCellRange));
}

// Directions whose squared length is this close to 1 are taken as unit already: most callers pass one.
constexpr float kUnitSqrTolerance = 4e-7f;

// The unit direction in the play plane; false for a direction too short to have one.
bool TryPlaneDirection(engine::Vector3 dir, engine::Vector2& unit) {
    // On false, unit holds the raw x and y, not a unit vector. (3, 4) has squared length 25 and
    // becomes (0.6, 0.8); (0.005, 0) has 0.000025 and is refused.
    unit = dir.XY();
    const float sqr = unit.SqrMagnitude();
    if (sqr <= kMinimumDirectionSqr) return false;
    if (std::fabs(sqr - 1) > kUnitSqrTolerance) unit = unit.Normalized();
    return true;
}

engine::Vector3 PlanePoint(engine::Vector2 point) { return {point.x, point.y, 0}; }

// The candidate with the smallest measure so far; strictly smaller wins, so ties keep the earlier one.
struct Smallest {
    TargetModel* target = nullptr;
    float measure = kLargest;

    // A NaN or positive infinite measure is never smaller, so it cannot win, and target stays null
    // until a usable measure is offered.
    void Offer(TargetModel* candidate, float candidateMeasure) {
        if (candidateMeasure < measure) {
            measure = candidateMeasure;
            target = candidate;
        }
    }
};

// A ray straight up from a finite point, with a width the lane's reach can be grown by.
bool IsUpwardLane(engine::Vector2 start, engine::Vector2 unit, float width) {
    // The comparison is exact on purpose of the lane walk: a direction such as (0, 0.9999999) lies
    // within the unit tolerance, is left as given, and takes the general ray path instead.
    return unit.x == 0 && unit.y == 1 && std::isfinite(start.x) && std::isfinite(start.y) && width >= 0 &&
           std::isfinite(width);
}

bool IsExcluded(const TargetModel* target, TargetExclusions excluded) {
    return std::find(excluded.begin(), excluded.end(), target) != excluded.end();
}

}  // namespace

bool TargetFieldCore::IsCandidate(const TargetModel* target, TargetExclusions excluded) const {
    return IsSelectable(target) && !IsExcluded(target, excluded);
}

// Rolls damage afresh for each hit and stops once the target breaks: with hitCount 3 and a break
// on the second hit, two rolls are made. A count of 0 deals nothing.
void TargetFieldCore::DamageShapeHits(TargetModel& target, int hitCount, const BigNumber& amount) {
    for (int i = 0; i < hitCount && !target.IsBroken(); ++i) target.Damage(CombatDamage::Roll(amount));
}

// The point is settled before the damage, so the feedback also shows for the hit that breaks the
// target.
void TargetFieldCore::ApplyLineHit(TargetModel& target, engine::Vector3 point, engine::Vector2 dir,
                                   const BigNumber& amount) {
    target.Damage(CombatDamage::Roll(amount));
    CombatHitFeedback::LineHit(point, PlanePoint(dir));
}

TargetModel* TargetFieldCore::Nearest(engine::Vector3 origin) { return Nearest(origin, {}, 0); }

// A zero, negative or non-finite maxDistance means no limit and walks every registered target.
// Distance runs to the closest point of the shape, not its centre: a circle of radius 2 centred 5
// away measures 3 and beats one of radius 0.5 centred 4 away, at 3.5.
TargetModel* TargetFieldCore::Nearest(engine::Vector3 origin, TargetExclusions excluded, float maxDistance) {
    const bool bounded = maxDistance > 0 && std::isfinite(maxDistance);
    // The span owns nothing, so the list behind it must stay unchanged while the loop runs.
    const std::span<TargetModel* const> candidates =
        bounded ? std::span<TargetModel* const>(grid_.QueryCircle(origin.XY(), maxDistance)) : registered_;
    Smallest best;
    for (TargetModel* target : candidates) {
        if (!IsCandidate(target, excluded)) continue;
        int part = 0;
        const float sqr = (HitShapeFor(*target).ClosestPoint(origin.XY(), part) - origin.XY()).SqrMagnitude();
        // The grid only narrows the choice; this test applies the limit to the shape itself, edge
        // included. For a limit of 3, a squared distance of 9 still counts.
        if (bounded && sqr > maxDistance * maxDistance) continue;
        best.Offer(target, sqr);
    }
    return best.target;
}

// Supplies the anchor for cell ranges. It sets no distance limit and ignores exclusions, and
// returns null only when no selectable target on a valid cell gives a usable distance.
TargetModel* TargetFieldCore::NearestCellTarget(engine::Vector3 point) const {
    Smallest best;
    for (TargetModel* target : registered_) {
        if (!IsSelectable(target) || !target->CombatCell().IsValid()) continue;
        const float sqr = (target->AimPosition() - point).SqrMagnitude();
        best.Offer(target, sqr);
    }
    return best.target;
}

TargetModel* TargetFieldCore::NearestInCellRange(engine::Vector3 origin, TargetExclusions excluded, float rangeCells) {
    // The first excluded target on a valid cell becomes the anchor, even if it is no longer
    // selectable, so the range is counted from that target rather than from the one nearest to
    // origin.
    const auto anchorEntry = std::find_if(excluded.begin(), excluded.end(), [](const TargetModel* target) {
        return target != nullptr && target->CombatCell().IsValid();
    });
    const TargetModel* anchor = anchorEntry != excluded.end() ? *anchorEntry : NearestCellTarget(origin);
    Smallest best;
    if (anchor != nullptr) {
        const int range = WholeCells(std::floor(static_cast<double>(rangeCells)));
        for (TargetModel* target : registered_) {
            if (!IsCandidate(target, excluded)) continue;
            // Steps across and along add up: a cell one across and one along is at 2, so a range
            // of 1 reaches only the orthogonal neighbours. The range counts from the anchor's
            // cell, while the winner is the one nearest to origin.
            if (anchor->CombatCell().ManhattanDistance(target->CombatCell()) > range) continue;
            const float sqr = (target->AimPosition() - origin).SqrMagnitude();
            best.Offer(target, sqr);
        }
        // With an anchor the cell result is final: null here does not fall through to the
        // geometric test below.
        return best.target;
    }
    // Without a cell to count from, the range is measured from origin to the shape and keeps its
    // fraction. A negative or NaN range becomes 0.
    const float cells = std::max(0.0f, rangeCells);
    for (TargetModel* target : registered_) {
        if (!IsCandidate(target, excluded)) continue;
        int part = 0;
        const engine::Vector2 closest = HitShapeFor(*target).ClosestPoint(origin.XY(), part);
        if (!FormationCellGeometry::IsWithinOrthogonalAreaEffectCellRange(origin, PlanePoint(closest), cells, 0)) {
            continue;
        }
        const float sqr = (closest - origin.XY()).SqrMagnitude();
        best.Offer(target, sqr);
    }
    return best.target;
}

// The band limits may come in either order and include their edges. Only the y distance ranks
// targets: from y 2, an aim at y 4 beats one at y 5 however far it lies to the side within the
// band.
TargetModel* TargetFieldCore::NearestForwardInBand(engine::Vector3 origin, float minX, float maxX) {
    const float low = std::min(minX, maxX), high = std::max(minX, maxX);
    Smallest best;
    for (TargetModel* target : registered_) {
        if (!IsSelectable(target)) continue;
        const engine::Vector3 aim = target->AimPosition();
        const float ahead = aim.y - origin.y;
        // Written as a negation so that a NaN distance is refused along with targets level with or
        // behind origin.
        if (aim.x < low || aim.x > high || !(ahead > 0)) continue;
        best.Offer(target, ahead);
    }
    return best.target;
}

bool TargetFieldCore::TryFirstHit(engine::Vector3 from, engine::Vector3 dir, float length, float width,
                                  TargetExclusions excluded, TargetModel*& target, engine::Vector3& point) {
    // Set before any early return, so a miss leaves a null target and the starting point.
    target = nullptr;
    point = from;
    engine::Vector2 unit;
    if (!(length > 0) || !TryPlaneDirection(dir, unit)) return false;
    const engine::Vector2 start = from.XY(), end = start + unit * length;
    float bestAlong = kLargest;
    // Tested as the grid finds them: most shots' steps pass their candidates by, and a list would only be
    // walked again.
    grid_.VisitLine(start, unit, length, std::max(0.0f, width),
                    [&](TargetModel& candidate, std::shared_ptr<CombatHitShape>* slot) {
                        if (!IsCandidate(&candidate, excluded)) return;
                        // A slot given by the grid is where the shape is kept; without one the
                        // shape comes from HitShapeFor.
                        CombatHitShape& shape = slot ? HitShapeIn(*slot, candidate) : HitShapeFor(candidate);
                        CombatHit hit;
                        if (!shape.TryFirstSegmentHit(start, end, width, shapeHits_, hit)) return;
                        // PathTime is a fraction of the segment, so 0.25 on a length of 8 is 2. On
                        // equal distances the first one visited stays.
                        const float along = hit.PathTime * length;
                        if (along < bestAlong) {
                            bestAlong = along;
                            target = &candidate;
                            point = PlanePoint(hit.Point);
                        }
                    });
    return target != nullptr;
}

bool TargetFieldCore::TryRayHit(const CombatHitShape& shape, engine::Vector2 start, engine::Vector2 unit, float width,
                                float& along, engine::Vector2& point) {
    const engine::Rect bounds = shape.WorldBounds();
    // Turns the endless ray into a segment ending beyond this shape. For 2 by 2 bounds centred 10
    // ahead and a width of 0.5, reach is about 2.83 + 10 + 0.5 = 13.33. Zero or less means the
    // shape lies wholly behind the start.
    const float reach = bounds.Size().Magnitude() + engine::Vector2::Dot(unit, bounds.Center() - start) + width;
    if (reach <= 0) return false;
    CombatHit hit;
    if (!shape.TryFirstSegmentHit(start, start + unit * reach, width, shapeHits_, hit)) return false;
    point = hit.Point;
    along = engine::Vector2::Dot(unit, point - start);
    // A contact behind the start is refused after along and point were written, so callers may
    // read them only on true.
    return along >= 0;
}

bool TargetFieldCore::TryFirstHitUnlimited(engine::Vector3 from, engine::Vector3 dir, float width,
                                           TargetExclusions excluded, TargetModel*& target, engine::Vector3& point) {
    target = nullptr;
    point = from;
    engine::Vector2 unit;
    if (!TryPlaneDirection(dir, unit)) return false;
    const engine::Vector2 start = from.XY();
    float bestAlong = kLargest, along = 0;
    engine::Vector2 hit;
    if (IsUpwardLane(start, unit, width)) {
        // Nearest candidates first, through the lane's columns; equal distances go to the earlier in the ray's
        // grid order, as a walk in that order gives them.
        GridOrder bestOrder;
        // Prepares shapes for candidates only, so targets that the hit test would skip anyway cost
        // no shape work.
        const auto fill = [&](TargetModel& candidate, std::shared_ptr<CombatHitShape>* slot) {
            if (IsCandidate(&candidate, excluded)) HitShapeIn(*slot, candidate);
        };
        grid_.VisitUpwardRay(
            start, width, fill, [&](TargetModel& candidate, std::shared_ptr<CombatHitShape>* slot, GridOrder order) {
                if (!IsCandidate(&candidate, excluded)) return bestAlong;
                CombatHitShape& shape = slot ? HitShapeIn(*slot, candidate) : HitShapeFor(candidate);
                if (!TryRayHit(shape, start, unit, width, along, hit)) return bestAlong;
                // The walk goes by nearness, not by grid order, so a tie must compare orders
                // explicitly. bestOrder means nothing before the first hit, hence the null check.
                if (along < bestAlong || (target != nullptr && along == bestAlong && order < bestOrder)) {
                    bestAlong = along;
                    bestOrder = order;
                    target = &candidate;
                    point = PlanePoint(hit);
                }
                return bestAlong;
            });
        return target != nullptr;
    }
    // Other directions test the whole candidate list; the strict comparison below leaves ties with
    // the earlier entry.
    for (TargetModel* candidate : grid_.QueryRay(start, unit, std::max(0.0f, width))) {
        if (!IsCandidate(candidate, excluded) || !TryRayHit(HitShapeFor(*candidate), start, unit, width, along, hit))
            continue;
        if (along < bestAlong) {
            bestAlong = along;
            target = candidate;
            point = PlanePoint(hit);
        }
    }
    return target != nullptr;
}

TargetModel* TargetFieldCore::RandomTarget() {
    const int count = SelectableCount();
    if (count == 0) return nullptr;
    int pick = engine::Random::Shared().Range(0, count);
    for (TargetModel* target : registered_) {
        // pick drops only on selectable targets. With pick 1 and a list of selectable,
        // unselectable, selectable, the first lowers it to 0, the second is passed over and the
        // third is returned.
        if (IsSelectable(target) && pick-- == 0) return target;
    }
    return nullptr;
}

void TargetFieldCore::Area(engine::Vector3 center, float radius, const BigNumber& amount) {
    for (TargetModel* target : grid_.QueryCircle(center.XY(), std::max(0.0f, radius))) {
        if (!IsSelectable(target)) continue;
        // The shape's hit count sets the number of rolls, so one target can be damaged several
        // times by one area.
        DamageShapeHits(*target, HitShapeFor(*target).CollectCircleHits(center.XY(), radius, shapeHits_), amount);
    }
}

void TargetFieldCore::AreaInCellRange(engine::Vector3 center, float rangeCells, const BigNumber& amount) {
    if (const TargetModel* anchor = NearestCellTarget(center)) {
        // Rounds up and counts a diagonal step as 1, unlike NearestInCellRange: 1.2 becomes 2, a
        // square of 5 by 5 cells around the anchor's cell. Each target there takes one hit,
        // whatever its shape.
        const int range = WholeCells(std::ceil(static_cast<double>(rangeCells)));
        // Copied before any damage, so the centre cell stays fixed even if a damage handler
        // changes the anchor.
        const CombatCellAddress anchorCell = anchor->CombatCell();
        for (TargetModel* target : registered_) {
            if (IsSelectable(target) && anchorCell.ChebyshevDistance(target->CombatCell()) <= range) {
                DamageShapeHits(*target, 1, amount);
            }
        }
        return;
    }
    engine::Vector2 halfExtents{0.1f, 0.1f};
    // Assigned again on failure, so nothing the failed call may have written is used.
    if (!FormationCellGeometry::TryResolveAreaEffectHalfExtents(rangeCells, halfExtents)) halfExtents = {0.1f, 0.1f};
    const engine::Rect area = engine::Rect::MinMax(center.XY() - halfExtents, center.XY() + halfExtents);
    // The circle passes through the rectangle's corners, for example radius 5 for half extents 3
    // and 4, so it covers the whole area; the shape test then cuts it back to the rectangle.
    for (TargetModel* target : grid_.QueryCircle(center.XY(), halfExtents.Magnitude())) {
        if (!IsSelectable(target)) continue;
        DamageShapeHits(*target, HitShapeFor(*target).CollectAreaHits(area, shapeHits_), amount);
    }
}

float TargetFieldCore::ReachAcrossTargets(engine::Vector2 from, engine::Vector2 dir, float width) {
    // With no selectable target this stays hugely negative, which makes TryBeginLine report that
    // there is no line.
    float reach = -kLargest;
    for (TargetModel* target : registered_) {
        if (!IsSelectable(target)) continue;
        const CombatHitShape& shape = HitShapeFor(*target);
        // The previous bounds count too, so a target that moved this step is covered along its
        // sweep.
        for (const engine::Rect& bounds : {shape.WorldBounds(), shape.PreviousWorldBounds()}) {
            // The farthest corner along dir.
            const engine::Vector2 corner{dir.x >= 0 ? bounds.XMax() : bounds.x, dir.y >= 0 ? bounds.YMax() : bounds.y};
            // Projects the corner on dir: from the origin along (0.6, 0.8), a corner at (5, 10)
            // gives 3 + 8 = 11.
            reach = std::max(reach, engine::Vector2::Dot(dir, corner - from));
        }
    }
    return reach + std::max(0.0f, width);
}

std::span<TargetModel* const> TargetFieldCore::LineCandidates(engine::Vector2 from, engine::Vector2 dir, float length,
                                                              float width) {
    // An endless line has no segment yet to ask the grid about, so it takes every registered
    // target.
    if (!std::isfinite(length)) return registered_;
    return grid_.QueryLine(from, dir, length, std::max(0.0f, width));
}

void TargetFieldCore::CollectLineHits(const LineSegment& line, float width) {
    lineHits_.clear();
    for (TargetModel* target : line.Candidates) {
        if (!IsSelectable(target)) continue;
        // Refills shapeHits_ for this target, so its hits are copied into lineHits_ before the
        // next target is tested.
        HitShapeFor(*target).CollectSegmentHits(line.From, line.To, width, shapeHits_);
        for (const CombatHit& hit : shapeHits_) {
            // Sequence is the entry's index before sorting. A hit halfway along a line of length
            // 12 gets a distance of 6.
            lineHits_.push_back(
                {target, hit.PathTime * line.Length, PlanePoint(hit.Point), static_cast<int>(lineHits_.size())});
        }
    }
    // Equal distances keep their collection order, without the buffer a stable sort would take.
    std::sort(lineHits_.begin(), lineHits_.end(), [](const LineHit& a, const LineHit& b) {
        return a.Along < b.Along || (a.Along == b.Along && a.Sequence < b.Sequence);
    });
}

bool TargetFieldCore::TryBeginLine(engine::Vector3 from, engine::Vector3 dir, float length, float width,
                                   LineSegment& line) {
    if (length <= 0 || !TryPlaneDirection(dir, line.Dir)) return false;
    line.From = from.XY();
    line.Candidates = LineCandidates(line.From, line.Dir, length, width);
    // An endless line ends just past the farthest target it can meet.
    line.Length = std::isfinite(length) ? length : ReachAcrossTargets(line.From, line.Dir, width);
    line.To = line.From + line.Dir * line.Length;
    // False when an endless line has nothing ahead: a farthest corner 3 behind the start and a
    // width of 0.5 give -2.5.
    return line.Length > 0;
}

void TargetFieldCore::Line(engine::Vector3 from, engine::Vector3 dir, float length, float width,
                           const BigNumber& amount, int maxHits, const LineHitCallback& onHit) {
    LineSegment line;
    if (!TryBeginLine(from, dir, length, width, line)) return;
    // Without a hit limit distance does not matter, so hits are applied target by target in
    // candidate order and no sorting is needed.
    if (maxHits <= 0) {
        for (TargetModel* target : line.Candidates) {
            if (!IsSelectable(target)) continue;
            HitShapeFor(*target).CollectSegmentHits(line.From, line.To, width, shapeHits_);
            // Damage handlers and onHit run while shapeHits_ is being read, so they must not start
            // another query on this field that refills it.
            for (const CombatHit& hit : shapeHits_) {
                ApplyLineHit(*target, PlanePoint(hit.Point), line.Dir, amount);
                if (onHit) onHit(PlanePoint(hit.Point));
                // A hit can end the target's selectability, and its remaining hits are then
                // dropped.
                if (!IsSelectable(target)) break;
            }
        }
        return;
    }
    CollectLineHits(line, width);
    // The limit counts collected entries, not damage dealt. With maxHits 3, if the first hit
    // breaks a target that also owns the second entry, that entry is skipped but still uses its
    // place, and two hits land.
    const std::size_t taken = std::min(static_cast<std::size_t>(maxHits), lineHits_.size());
    for (std::size_t i = 0; i < taken; ++i) {
        const LineHit& entry = lineHits_[i];
        if (!IsSelectable(entry.Target)) continue;
        ApplyLineHit(*entry.Target, entry.Point, line.Dir, amount);
        if (onHit) onHit(entry.Point);
    }
}

void TargetFieldCore::Pierce(engine::Vector3 from, engine::Vector3 dir, float length, float width,
                             const BigNumber& amount, int maxHits) {
    LineSegment line;
    if (!TryBeginLine(from, dir, length, width, line)) return;
    CollectLineHits(line, width);
    // Zero or less means one hit here, not unlimited as in Line.
    const int budget = std::max(1, maxHits);
    int applied = 0;
    for (const LineHit& entry : lineHits_) {
        if (applied >= budget) break;
        // A skipped entry costs nothing, so the budget passes on to the next target along the
        // line.
        if (!IsSelectable(entry.Target)) continue;
        ApplyLineHit(*entry.Target, entry.Point, line.Dir, amount);
        ++applied;
    }
}

void TargetFieldCore::DamageAll(const BigNumber& amount) {
    for (TargetModel* target : registered_) {
        // One roll per target, without consulting its hit shape.
        if (IsSelectable(target)) DamageShapeHits(*target, 1, amount);
    }
}

}  // namespace quorbit
