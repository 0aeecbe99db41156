#pragma once
// A circular hit shape of one part.

#include "world/combat/CombatHitShape.h"

namespace quorbit {

class CircleCombatHitShape final : public CombatHitShape {
public:
    // The floor of the radius.
    static constexpr float MinimumRadius = 0.001f;

    // The radius is stored as |radius|, at least MinimumRadius.
    CircleCombatHitShape(engine::Vector2 center, float radius);

    float Radius() const { return radius_; }
    void SetRadius(float radius);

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

    float radius_;
};

}  // namespace quorbit
