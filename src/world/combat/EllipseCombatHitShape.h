#pragma once
// An axis-aligned elliptical hit shape of one part.

#include "world/combat/CombatHitShape.h"

namespace quorbit {

class EllipseCombatHitShape final : public CombatHitShape {
public:
    // The floor of each radius.
    static constexpr float MinimumRadius = 0.001f;
    // Newton steps of the closest point; far points stay short of the outline.
    static constexpr int ClosestPointSteps = 8;

    // Each radius is stored as its absolute value, at least MinimumRadius.
    EllipseCombatHitShape(engine::Vector2 center, engine::Vector2 radii);

    engine::Vector2 Radii() const { return radii_; }
    void SetRadii(engine::Vector2 radii);

    int PartCount() const override { return 1; }
    engine::Rect WorldBounds() const override { return BoundsAt(center_); }
    engine::Rect PreviousWorldBounds() const override { return BoundsAt(previousCenter_); }
    engine::Vector2 ClosestPoint(engine::Vector2 worldPoint, int& partIndex) const override;
    int CollectSegmentHits(engine::Vector2 projectileFrom, engine::Vector2 projectileTo, float projectileRadius,
                           std::vector<CombatHit>& results) const override;
    // Without the list: a shape of one part has one hit at most.
    bool TryFirstSegmentHit(engine::Vector2 projectileFrom, engine::Vector2 projectileTo, float projectileRadius,
                            std::vector<CombatHit>& scratch, CombatHit& first) const override;
    int CollectCircleHits(engine::Vector2 center, float radius, std::vector<CombatHit>& results) const override;
    int CollectAreaHits(const engine::Rect& worldArea, std::vector<CombatHit>& results) const override;

private:
    engine::Rect BoundsAt(engine::Vector2 center) const;

    engine::Vector2 radii_;
};

}  // namespace quorbit
