/*
 * Tests shots, circles, areas and cell ranges against a body made of the occupied cells of a mask,
 * where a part is an ellipse around its cell centre. An optional envelope, one ellipse over the
 * whole layout, trims what the parts would accept. The shape keeps the previous and current part
 * offsets, so segment tests sweep the body's motion as well as the shot's, while the other queries
 * use the current pose. SetCellSize and SetPartOffsets refresh the cached layouts the envelope is
 * built from. The Collect methods clear the caller's vector, fill it and return its size.
 */
#include "world/combat/CellMaskCombatHitShape.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/text/Format.h"
#include "world/combat/CombatGeometryRevision.h"
#include "world/combat/SweptHitTests.h"

namespace quorbit {

namespace {

// Slack on the re-check of a swept hit at its clamped time, so the contact point itself passes.
constexpr float kSweptInsideMargin = 1.0001f;

// Grows an ellipse by a circle's radius so that the circle can then be tested as a point: radii 1
// and 0.5 grown by 0.2 become 1.2 and 0.7. This is exact for round parts and an approximation for
// elongated ones.
engine::Vector2 Grown(engine::Vector2 radii, float by) { return radii + engine::Vector2{by, by}; }

engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
    return engine::Rect::MinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                                {std::max(a.XMax(), b.XMax()), std::max(a.YMax(), b.YMax())});
}

engine::Rect Around(engine::Vector2 center, engine::Vector2 half) {
    return engine::Rect::MinMax(center - half, center + half);
}

}  // namespace

// Builds a shape at rest, with zero previous and current offsets. The offset arrays are sized from
// mask_, and members initialise in declaration order, so mask_ must stay declared ahead of
// partOffsets_, and partOffsets_ ahead of previousPartOffsets_.
CellMaskCombatHitShape::CellMaskCombatHitShape(CombatCellMask mask, engine::Vector2 center, engine::Vector2 cellSize,
                                               std::span<const engine::Vector2> partRadiusScales,
                                               float impactAnchorInset, engine::Vector2 envelopeRadiusScale,
                                               bool connectAdjacentParts)
    : CombatHitShape(center),
      mask_(std::move(mask)),
      partOffsets_(static_cast<std::size_t>(mask_.OccupiedCellCount())),
      previousPartOffsets_(partOffsets_.size()),
      partRadiusScales_(partRadiusScales.begin(), partRadiusScales.end()),
      impactAnchorInset_(engine::Mathf::Clamp01(impactAnchorInset)),
      envelopeRadiusScale_{std::max(envelopeRadiusScale.x, 0.0f), std::max(envelopeRadiusScale.y, 0.0f)},
      connectAdjacentParts_(connectAdjacentParts) {
    // May run before the radii are checked, because the layouts depend on cell size and offsets
    // but not on the radius scales.
    SetCellSize(cellSize);
    // An empty list means default radii; otherwise scales pair with parts by index, so the counts
    // must match.
    if (!partRadiusScales_.empty() && partRadiusScales_.size() != partOffsets_.size())
        throw std::invalid_argument(
            engine::Format("Hit profile must contain exactly {0} cell radii.", mask_.OccupiedCellCount()));
    // Negated comparisons also reject NaN.
    for (const engine::Vector2 scale : partRadiusScales_)
        if (!(scale.x > 0) || !(scale.y > 0)) throw std::out_of_range("Cell hit radii must be positive.");
}

void CellMaskCombatHitShape::SetCellSize(engine::Vector2 cellSize) {
    // The sign of the size is dropped and a lower bound applied, so a mirrored or zero size cannot
    // give negative or empty cells.
    cellSize_ = {std::max(std::fabs(cellSize.x), MinimumCellSize), std::max(std::fabs(cellSize.y), MinimumCellSize)};
    UpdateLayouts();
}

// Moves the parts by one step. The offsets current until now become the start of the next sweep,
// so two calls between hit tests leave just the second step to be swept. A teleport sets both ends
// alike, so the offsets add no motion to the sweep.
void CellMaskCombatHitShape::SetPartOffsets(std::span<const engine::Vector2> offsets, bool teleport) {
    // Checked before anything is written, so a wrong count leaves the shape as it was.
    if (offsets.size() != partOffsets_.size())
        throw std::invalid_argument(engine::Format("Cell offsets must contain exactly {0} entries.", PartCount()));
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        // Must come before the next line, which overwrites the offset being saved.
        previousPartOffsets_[i] = teleport ? offsets[i] : partOffsets_[i];
        partOffsets_[i] = offsets[i];
    }
    UpdateLayouts();
}

// Gives the world centre of a part in its previous or current pose. The current cell size serves
// both, so a change of size is not swept as motion.
engine::Vector2 CellMaskCombatHitShape::CellCenterAt(engine::Vector2 shapeCenter, int partIndex, bool previous) const {
    const auto i = static_cast<std::size_t>(partIndex);
    const MaskCell cell = mask_.Cells()[i];
    // Puts the middle of the whole grid on the shape's centre: with 3 columns, cell x 0..2 becomes
    // -1..1, and with 4 columns 0..3 becomes -1.5..1.5. Empty cells count in this, so the occupied
    // ones may sit off centre.
    const engine::Vector2 place{static_cast<float>(cell.x) - static_cast<float>(mask_.Columns() - 1) * 0.5f,
                                static_cast<float>(cell.y) - static_cast<float>(mask_.Rows() - 1) * 0.5f};
    return (previous ? previousPartOffsets_[i] : partOffsets_[i]) + shapeCenter +
           engine::Vector2::Scale(place, cellSize_);
}

engine::Vector2 CellMaskCombatHitShape::PartRadii(int partIndex) const {
    if (partRadiusScales_.empty()) return cellSize_ * 0.5f;
    // Scales apply to the full cell size, so a scale of 0.5 equals the default radius.
    return engine::Vector2::Scale(cellSize_, partRadiusScales_[static_cast<std::size_t>(partIndex)]);
}

engine::Vector2 CellMaskCombatHitShape::PartRadiiWorld(int partIndex) const {
    if (partIndex < 0 || partIndex >= PartCount()) throw std::out_of_range("partIndex");
    return PartRadii(partIndex);
}

// Encloses the parts with their real radii, computed anew on each call. LayoutBoundsAt differs: it
// uses plain half cells and comes from the cache.
engine::Rect CellMaskCombatHitShape::BoundsAt(engine::Vector2 shapeCenter, bool previous) const {
    engine::Rect bounds = Around(CellCenterAt(shapeCenter, 0, previous), PartRadii(0));
    for (int i = 1; i < PartCount(); ++i)
        bounds = Union(bounds, Around(CellCenterAt(shapeCenter, i, previous), PartRadii(i)));
    return bounds;
}

engine::Rect CellMaskCombatHitShape::LayoutBoundsAt(engine::Vector2 shapeCenter, bool previous) const {
    const engine::Rect& layout = previous ? previousLayout_ : layout_;
    // The cached layout is relative to the shape's centre, so moving the shape needs no rebuild.
    return {layout.x + shapeCenter.x, layout.y + shapeCenter.y, layout.width, layout.height};
}

// Rebuilds both cached layouts; whatever changes the cell size or the offsets has to call it. The
// mask needs at least one occupied cell, since the bounds start from part 0.
void CellMaskCombatHitShape::UpdateLayouts() {
    // Advanced here so that neither a new cell size nor new offsets can take effect without a new
    // revision.
    CombatGeometryRevision::Advance();
    // Half a cell whatever the radius scales say, so the envelope's size does not follow them.
    const engine::Vector2 half = cellSize_ * 0.5f;
    for (const bool previous : {false, true}) {
        engine::Rect bounds = Around(CellCenterAt({}, 0, previous), half);
        for (int i = 1; i < PartCount(); ++i) bounds = Union(bounds, Around(CellCenterAt({}, i, previous), half));
        (previous ? previousLayout_ : layout_) = bounds;
    }
}

engine::Vector2 CellMaskCombatHitShape::EnvelopeRadii() const {
    // Scales the layout's full size: a layout of 4 by 2 with a scale of 0.5 gives radii 2 and 1,
    // an ellipse that just touches the layout's sides.
    return engine::Vector2::Scale(LayoutBounds().Size(), envelopeRadiusScale_);
}

bool CellMaskCombatHitShape::IsInsideEnvelope(engine::Vector2 point) const {
    return !HasEnvelope() || EllipseQuotient(point - EnvelopeCenter(), EnvelopeRadii()) <= 1;
}

engine::Vector2 CellMaskCombatHitShape::ClampInsideEnvelope(engine::Vector2 point) const {
    if (!HasEnvelope()) return point;
    const engine::Vector2 center = EnvelopeCenter();
    const engine::Vector2 d = point - center;
    // Pulled in to 94 % of the envelope, so anchors sit visibly inside the body.
    const float q = EllipseQuotient(d, EnvelopeRadii() * 0.94f);
    // A point within about 0.001 of the centre is left alone, as it gives no usable direction to
    // pull along.
    if (q <= 1 || d.SqrMagnitude() <= 1e-6f) return point;
    // The quotient is squared, hence the root. With an envelope radius of 2 the limit is 1.88; a
    // point 3.76 away has a quotient of 4 and is halved to 1.88.
    return center + d / std::sqrt(q);
}

engine::Vector2 CellMaskCombatHitShape::ClosestPointOnPart(engine::Vector2 worldPoint, int partIndex) const {
    const engine::Vector2 center = CellCenter(partIndex);
    const engine::Vector2 d = worldPoint - center;
    const float q = EllipseQuotient(d, PartRadii(partIndex));
    if (q <= 1 || d.SqrMagnitude() <= 1e-6f) return worldPoint;
    // Pulls the point straight towards the centre until it meets the edge. For a round part this
    // is the nearest point; for an elongated one it is the edge point in that direction. With
    // radii 2 and 1, the offset (2, 2) has a quotient of 5 and lands near (0.89, 0.89).
    return center + d / std::sqrt(q);
}

engine::Vector2 CellMaskCombatHitShape::ImpactAnchor(int partIndex) const {
    const engine::Vector2 center = CellCenter(partIndex);
    // An inset of 0 keeps the part's centre and 1 moves it to the middle of the layout. The
    // envelope clamp comes last, so it also holds for parts near the rim.
    return ClampInsideEnvelope(center + (LayoutBounds().Center() - center) * impactAnchorInset_);
}

// Finds the part whose clamped point is nearest and reports it through partIndex. That stays -1,
// with a zero point returned, when no distance is finite, as for a NaN input; callers must check
// it.
engine::Vector2 CellMaskCombatHitShape::ClosestPoint(engine::Vector2 worldPoint, int& partIndex) const {
    partIndex = -1;
    engine::Vector2 best;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < PartCount(); ++i) {
        const engine::Vector2 candidate = ClampInsideEnvelope(ClosestPointOnPart(worldPoint, i));
        const float distance = (candidate - worldPoint).SqrMagnitude();
        // Strict, so of equally near parts the lowest index wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
            partIndex = i;
        }
    }
    return best;
}

// Sweeps a round shot against the moving body. Subtracting a part's position from the shot's at
// both ends turns the two motions into one segment against a resting ellipse, and dividing by the
// radii turns that into a unit circle.
int CellMaskCombatHitShape::CollectSegmentHits(engine::Vector2 projectileFrom, engine::Vector2 projectileTo,
                                               float projectileRadius, std::vector<CombatHit>& results) const {
    results.clear();
    const float r = std::max(projectileRadius, 0.0f);
    const engine::Rect layout = LayoutBounds();
    const engine::Vector2 previousEnvelope = LayoutBoundsAt(previousCenter_, true).Center();
    const engine::Vector2 currentEnvelope = layout.Center();
    // The current layout's size serves the whole sweep; just the envelope's centre moves from the
    // previous to the current pose.
    const engine::Vector2 envelopeRadii = Grown(engine::Vector2::Scale(layout.Size(), envelopeRadiusScale_), r);
    float envelopeTime = 0;
    // A shot that misses the envelope ends here, before the parts and the bridges are tried.
    if (HasEnvelope() && !TrySegmentUnitCircle(InRadii(projectileFrom - previousEnvelope, envelopeRadii),
                                               InRadii(projectileTo - currentEnvelope, envelopeRadii), envelopeTime))
        return 0;

    for (int i = 0; i < PartCount(); ++i) {
        const engine::Vector2 radii = Grown(PartRadii(i), r);
        const engine::Vector2 from = CellCenterAt(previousCenter_, i, true), to = CellCenter(i);
        float t = 0;
        if (!TrySegmentUnitCircle(InRadii(projectileFrom - from, radii), InRadii(projectileTo - to, radii), t))
            continue;
        // A part entered before the envelope counts from the envelope's entry, if the shot is still inside.
        const float u = std::max(t, envelopeTime);
        // The clamped time places the contact point, while the hit itself stores u.
        const float at = engine::Mathf::Clamp01(u);
        const engine::Vector2 p = engine::Vector2::Lerp(projectileFrom, projectileTo, at);
        // Needed because u may be later than the part's own entry. If the shot is inside the part
        // from 0.2 to 0.4 and reaches the envelope at 0.5, it has already left the part and does
        // not hit it.
        if (EllipseQuotient(p - engine::Vector2::Lerp(from, to, at), radii) > kSweptInsideMargin) continue;
        // The opposite case: a part entered at 0.8 does not count when the shot left the envelope
        // at 0.6.
        if (HasEnvelope() && EllipseQuotient(p - engine::Vector2::Lerp(previousEnvelope, currentEnvelope, at),
                                             envelopeRadii) > kSweptInsideMargin)
            continue;
        results.push_back({i, mask_.Cells()[static_cast<std::size_t>(i)], p, u});
    }
    // Bridges close the gaps between neighbouring parts, so they matter only when no part was hit
    // directly.
    if (results.empty() && connectAdjacentParts_)
        AddFirstAdjacentBridgeHit(projectileFrom, projectileTo, r, previousEnvelope, currentEnvelope, envelopeRadii,
                                  results);
    // Parts were tested in index order, so the hits have to be put in order of time here.
    std::sort(results.begin(), results.end(), CompareHitTime);
    return static_cast<int>(results.size());
}

// Looks for the earliest entry into the boxes that join neighbouring parts and adds at most one
// hit. A box is swept around the midpoint of its two parts, in the same relative way as the parts
// themselves.
void CellMaskCombatHitShape::AddFirstAdjacentBridgeHit(engine::Vector2 projectileFrom, engine::Vector2 projectileTo,
                                                       float r, engine::Vector2 previousEnvelope,
                                                       engine::Vector2 currentEnvelope, engine::Vector2 envelopeRadii,
                                                       std::vector<CombatHit>& results) const {
    float bestTime = std::numeric_limits<float>::max();
    // Index -1 marks that no bridge has been found yet.
    CombatHit best{-1};
    const std::span<const MaskCell> cells = mask_.Cells();
    for (int i = 0; i < PartCount(); ++i) {
        for (int j = i + 1; j < PartCount(); ++j) {
            const MaskCell a = cells[static_cast<std::size_t>(i)], b = cells[static_cast<std::size_t>(j)];
            const int dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
            // Keeps cells that share a side; diagonal neighbours have a sum of 2 and get no
            // bridge.
            if (dx + dy != 1) continue;
            const engine::Vector2 previousI = CellCenterAt(previousCenter_, i, true);
            const engine::Vector2 previousJ = CellCenterAt(previousCenter_, j, true);
            const engine::Vector2 currentI = CellCenter(i), currentJ = CellCenter(j);
            const engine::Vector2 radiiI = PartRadii(i), radiiJ = PartRadii(j);
            // The box reaches from centre to centre and is as thick as the thinner part. Two cells
            // side by side, 1 apart, with vertical radii 0.4 and 0.3, give half sizes 0.5 and 0.3.
            const engine::Vector2 half =
                dx == 1 ? engine::Vector2{std::fabs(currentI.x - currentJ.x) * 0.5f, std::min(radiiI.y, radiiJ.y)}
                        : engine::Vector2{std::min(radiiI.x, radiiJ.x), std::fabs(currentI.y - currentJ.y) * 0.5f};
            float entry = 0;
            if (!TrySegmentAabb(projectileFrom - (previousI + previousJ) * 0.5f,
                                projectileTo - (currentI + currentJ) * 0.5f, Grown(half, r), entry) ||
                !(entry < bestTime))
                continue;
            const float t = engine::Mathf::Clamp01(entry);
            const engine::Vector2 p = engine::Vector2::Lerp(projectileFrom, projectileTo, t);
            // bestTime is set after this test, so a bridge rejected here cannot hide a later one
            // that passes.
            if (HasEnvelope() &&
                EllipseQuotient(p - engine::Vector2::Lerp(previousEnvelope, currentEnvelope, t), envelopeRadii) > 1)
                continue;
            // The hit is credited to the part whose centre, at the time of contact, lies nearer to
            // the contact point; a tie goes to i.
            const float toI = (p - engine::Vector2::Lerp(previousI, currentI, t)).SqrMagnitude();
            const float toJ = (p - engine::Vector2::Lerp(previousJ, currentJ, t)).SqrMagnitude();
            const int part = toJ < toI ? j : i;
            bestTime = entry;
            best = {part, cells[static_cast<std::size_t>(part)], p, entry};
        }
    }
    if (best.PartIndex >= 0) results.push_back(best);
}

// Tests a resting circle against the current pose. Hits come in part order with time 0.
int CellMaskCombatHitShape::CollectCircleHits(engine::Vector2 center, float radius,
                                              std::vector<CombatHit>& results) const {
    results.clear();
    const float grow = std::max(radius, 0.0f);
    for (int i = 0; i < PartCount(); ++i) {
        if (EllipseQuotient(center - CellCenter(i), Grown(PartRadii(i), grow)) > 1) continue;
        // When the circle's centre lies inside the part, this is that centre itself.
        const engine::Vector2 q = ClosestPointOnPart(center, i);
        // The envelope is grown by the radius too, so q may lie a little outside it; the clamp
        // below then brings the reported point back in.
        if (HasEnvelope() && EllipseQuotient(q - EnvelopeCenter(), Grown(EnvelopeRadii(), grow)) > 1) continue;
        results.push_back({i, mask_.Cells()[static_cast<std::size_t>(i)], ClampInsideEnvelope(q), 0});
    }
    return static_cast<int>(results.size());
}

int CellMaskCombatHitShape::CollectAreaHits(const engine::Rect& worldArea, std::vector<CombatHit>& results) const {
    results.clear();
    for (int i = 0; i < PartCount(); ++i) {
        const engine::Vector2 center = CellCenter(i);
        // Becomes the part's own centre when the area covers it. The same point must lie in both
        // the part and the envelope for a hit.
        const engine::Vector2 p = ClampIntoRect(center, worldArea);
        if (EllipseQuotient(p - center, PartRadii(i)) <= 1 && IsInsideEnvelope(p))
            results.push_back({i, mask_.Cells()[static_cast<std::size_t>(i)], p, 0});
    }
    return static_cast<int>(results.size());
}

// Spreads from the part nearest to the origin in square rings counted in mask cells. World
// distance and part offsets affect which part is the start, not the rings, and empty cells do not
// stop the spread.
int CellMaskCombatHitShape::CollectCellRangeHits(engine::Vector2 origin, int rangeCells, int maxHits,
                                                 std::vector<CombatHit>& results) const {
    results.clear();
    int start = -1;
    ClosestPoint(origin, start);
    // An origin that is not finite has no nearest part and so gives no hits.
    if (start < 0) return 0;
    // A maxHits of 0 or less, or above the part count, means no limit.
    const std::size_t limit = static_cast<std::size_t>(maxHits > 0 && maxHits < PartCount() ? maxHits : PartCount());
    // No cell lies farther than the mask's larger side, so later rings would be empty.
    const int range = std::min(std::max(rangeCells, 0), std::max(mask_.Columns(), mask_.Rows()));
    const std::span<const MaskCell> cells = mask_.Cells();
    const MaskCell from = cells[static_cast<std::size_t>(start)];
    for (int ring = 0; ring <= range; ++ring) {
        for (int i = 0; i < PartCount(); ++i) {
            const MaskCell cell = cells[static_cast<std::size_t>(i)];
            // The larger of the two axis distances is the ring, so from cell (2, 2) the diagonal
            // cell (3, 3) is in ring 1. Ring 0 is the start cell alone.
            if (std::max(std::abs(cell.x - from.x), std::abs(cell.y - from.y)) != ring) continue;
            results.push_back({i, cell, CellCenter(i), 0});
            // Inner rings are finished first, so the limit drops the outer cells; within a ring
            // the lower part index goes first.
            if (results.size() == limit) return static_cast<int>(limit);
        }
    }
    return static_cast<int>(results.size());
}

// Builds a chain by going from the current point to the nearest unused anchor, then on from there.
// With anchors at x 1, 2 and 4 and an origin at 1.6 the order is 2, 1, 4. It is a greedy choice
// and does not look for the shortest route.
int CellMaskCombatHitShape::BuildNearestCellChain(engine::Vector2 origin, std::span<engine::Vector3> points,
                                                  int maxHits) const {
    // Here a maxHits of 0 means nothing, whereas CollectCellRangeHits takes it as no limit.
    if (points.empty() || maxHits <= 0) return 0;
    const std::size_t count =
        std::min({static_cast<std::size_t>(maxHits), points.size(), static_cast<std::size_t>(PartCount())});
    // Any number of parts: a 64-bit set would wrap past 64.
    std::vector<bool> used(static_cast<std::size_t>(PartCount()));
    engine::Vector2 current = origin;
    for (std::size_t n = 0; n < count; ++n) {
        int nearest = -1;
        float nearestDistance = std::numeric_limits<float>::infinity();
        for (int i = 0; i < PartCount(); ++i) {
            if (used[static_cast<std::size_t>(i)]) continue;
            const float distance = (ImpactAnchor(i) - current).SqrMagnitude();
            if (distance < nearestDistance) {
                nearestDistance = distance;
                nearest = i;
            }
        }
        if (nearest < 0) return static_cast<int>(n);  // a point that is not finite is near nothing
        // Parts are marked, not positions, so points can repeat when anchors coincide, as with an
        // inset of 1.
        used[static_cast<std::size_t>(nearest)] = true;
        current = ImpactAnchor(nearest);
        points[n] = engine::Vector3(current);
    }
    return static_cast<int>(count);
}

}  // namespace quorbit
