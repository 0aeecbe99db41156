#pragma once
// The collision outline of one target in the 2D combat plane. The swept queries move the shape from its
// previous to its current centre over the frame in which the projectile moves from its start to its end.
// Every collection query empties the caller's list first, appends its hits and returns their count; radii
// below 0 count as 0. Queries allocate nothing but the list's growth. Main thread only.

#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "world/combat/CombatHit.h"

namespace quorbit {

class CombatHitShape {
public:
    explicit CombatHitShape(engine::Vector2 center) : center_(center), previousCenter_(center) {}
    virtual ~CombatHitShape() = default;

    engine::Vector2 Center() const { return center_; }
    engine::Vector2 PreviousCenter() const { return previousCenter_; }

    // Both centres, so the next query does not sweep.
    void Teleport(engine::Vector2 center);
    // The old centre becomes the previous one.
    void MoveTo(engine::Vector2 center);
    void Synchronize(engine::Vector2 previousCenter, engine::Vector2 center);
    // The shape counts as not moving.
    void CommitPosition() { previousCenter_ = center_; }

    virtual int PartCount() const = 0;
    virtual engine::Rect WorldBounds() const = 0;
    virtual engine::Rect PreviousWorldBounds() const = 0;
    // The shape's point nearest worldPoint (the point itself inside) and the part it belongs to.
    virtual engine::Vector2 ClosestPoint(engine::Vector2 worldPoint, int& partIndex) const = 0;
    // Hits of a projectile of the radius swept from → to, in path-time order.
    virtual int CollectSegmentHits(engine::Vector2 projectileFrom, engine::Vector2 projectileTo, float projectileRadius,
                                   std::vector<CombatHit>& results) const = 0;
    // The first of those hits, for a caller that needs no other; scratch may be used on the way.
    virtual bool TryFirstSegmentHit(engine::Vector2 projectileFrom, engine::Vector2 projectileTo,
                                    float projectileRadius, std::vector<CombatHit>& scratch, CombatHit& first) const;
    virtual int CollectCircleHits(engine::Vector2 center, float radius, std::vector<CombatHit>& results) const = 0;
    virtual int CollectAreaHits(const engine::Rect& worldArea, std::vector<CombatHit>& results) const = 0;

protected:
    engine::Vector2 center_;
    engine::Vector2 previousCenter_;
};

// The point of the rectangle nearest p.
engine::Vector2 ClampIntoRect(engine::Vector2 p, const engine::Rect& area);
// d divided per axis by the radii: the ellipse of those radii becomes the unit circle.
constexpr engine::Vector2 InRadii(engine::Vector2 d, engine::Vector2 radii) { return {d.x / radii.x, d.y / radii.y}; }
// ((d / radii)²) summed: at most 1 inside the ellipse of those radii.
constexpr float EllipseQuotient(engine::Vector2 d, engine::Vector2 radii) { return InRadii(d, radii).SqrMagnitude(); }

}  // namespace quorbit
