#pragma once
// The hit shape of a multi-cell boss: one axis-aligned elliptical part per occupied mask cell, each with
// its own animated offset, optionally held inside one elliptical envelope, optionally with bridges between
// orthogonally neighbouring cells so that a shot through the seam still hits. Part i is cell i of the mask.
// Its cell, area and segment hits name their part and cell.

#include <span>
#include <vector>

#include "world/combat/CombatCellMask.h"
#include "world/combat/CombatHitShape.h"

namespace quorbit {

class CellMaskCombatHitShape final : public CombatHitShape {
public:
    // The floor of each component of the cell size.
    static constexpr float MinimumCellSize = 0.001f;

    // partRadiusScales: empty, or one positive scale of the cell size per part (else the radii are half a
    // cell); impactAnchorInset is clamped to [0, 1]; envelope components below 0 become 0, and the envelope
    // exists when both are above 0. Throws std::invalid_argument for a wrong count of scales and
    // std::out_of_range for a scale component ≤ 0.
    CellMaskCombatHitShape(CombatCellMask mask, engine::Vector2 center, engine::Vector2 cellSize,
                           std::span<const engine::Vector2> partRadiusScales = {}, float impactAnchorInset = 0,
                           engine::Vector2 envelopeRadiusScale = {}, bool connectAdjacentParts = false);

    const CombatCellMask& Mask() const { return mask_; }
    engine::Vector2 CellSize() const { return cellSize_; }
    void SetCellSize(engine::Vector2 cellSize);

    // The parts' animated offsets of this frame, one per part; with teleport no sweep from the old ones.
    // Throws std::invalid_argument for another count.
    void SetPartOffsets(std::span<const engine::Vector2> offsets, bool teleport);

    int PartCount() const override { return mask_.OccupiedCellCount(); }
    engine::Rect WorldBounds() const override { return BoundsAt(center_, false); }
    engine::Rect PreviousWorldBounds() const override { return BoundsAt(previousCenter_, true); }
    // The union of the parts' full cells.
    engine::Rect LayoutBounds() const { return LayoutBoundsAt(center_, false); }
    bool HasEnvelope() const { return envelopeRadiusScale_.x > 0 && envelopeRadiusScale_.y > 0; }
    engine::Vector2 EnvelopeCenter() const { return LayoutBounds().Center(); }
    engine::Vector2 EnvelopeRadii() const;

    // The current centre of the part.
    engine::Vector2 CellCenter(int partIndex) const { return CellCenterAt(center_, partIndex, false); }
    // Throws std::out_of_range outside 0..PartCount - 1.
    engine::Vector2 PartRadiiWorld(int partIndex) const;
    // The part's centre moved toward the layout's centre by the inset, kept inside the envelope.
    engine::Vector2 ImpactAnchor(int partIndex) const;
    // True without an envelope.
    bool IsInsideEnvelope(engine::Vector2 point) const;

    // Candidates along the line to each part's centre, kept inside the envelope; the first part wins ties.
    engine::Vector2 ClosestPoint(engine::Vector2 worldPoint, int& partIndex) const override;
    // The envelope first: a miss there costs one test. Bridges only when no part was hit.
    int CollectSegmentHits(engine::Vector2 projectileFrom, engine::Vector2 projectileTo, float projectileRadius,
                           std::vector<CombatHit>& results) const override;
    int CollectCircleHits(engine::Vector2 center, float radius, std::vector<CombatHit>& results) const override;
    int CollectAreaHits(const engine::Rect& worldArea, std::vector<CombatHit>& results) const override;

    // The parts ring by ring (Chebyshev cell distance 0, 1, … rangeCells) from the part nearest origin, in
    // part order within a ring, at the parts' centres; at most maxHits when 0 < maxHits < PartCount.
    int CollectCellRangeHits(engine::Vector2 origin, int rangeCells, int maxHits,
                             std::vector<CombatHit>& results) const;
    // Up to maxHits impact anchors, each the unused part's anchor nearest the previous point (origin
    // first); no part twice. Returns how many points were written (z 0).
    int BuildNearestCellChain(engine::Vector2 origin, std::span<engine::Vector3> points, int maxHits) const;

private:
    engine::Vector2 CellCenterAt(engine::Vector2 shapeCenter, int partIndex, bool previous) const;
    engine::Vector2 PartRadii(int partIndex) const;
    engine::Rect BoundsAt(engine::Vector2 shapeCenter, bool previous) const;
    engine::Rect LayoutBoundsAt(engine::Vector2 shapeCenter, bool previous) const;
    // Recomputes both layouts after the offsets or the cell size changed.
    void UpdateLayouts();
    engine::Vector2 ClampInsideEnvelope(engine::Vector2 point) const;
    engine::Vector2 ClosestPointOnPart(engine::Vector2 worldPoint, int partIndex) const;
    // The envelope's centres at the frame's start and end and its radii grown by the projectile's radius.
    void AddFirstAdjacentBridgeHit(engine::Vector2 projectileFrom, engine::Vector2 projectileTo, float radius,
                                   engine::Vector2 previousEnvelope, engine::Vector2 currentEnvelope,
                                   engine::Vector2 envelopeRadii, std::vector<CombatHit>& results) const;

    CombatCellMask mask_;
    engine::Vector2 cellSize_;
    std::vector<engine::Vector2> partOffsets_, previousPartOffsets_;
    // The layout bounds around a shape centre at the origin, with the current and the previous offsets:
    // queries ask for the envelope once per part, so it must not cost a pass over every part.
    engine::Rect layout_, previousLayout_;
    std::vector<engine::Vector2> partRadiusScales_;  // empty: half a cell
    float impactAnchorInset_;
    engine::Vector2 envelopeRadiusScale_;
    bool connectAdjacentParts_;
};

}  // namespace quorbit
