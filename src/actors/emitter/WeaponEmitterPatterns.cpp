// The single-projectile patterns of the emitter: shot, spread pellets, pierce line, explosion and missile.
// Each projectile carries the shot's callbacks, so its damage runs when the visual reaches a target.

#include <algorithm>
#include <cmath>
#include <memory>

#include "actors/emitter/WeaponEmitterView.h"
#include "projectiles/Projectile.h"
#include "projectiles/WeaponShotVisualGeometry.h"
#include "world/combat/CombatDamage.h"
#include "world/combat/CombatTuning.h"

namespace quorbit {

using engine::Vector3;

namespace {

// Every pellet but the first deals this share of the shot's hit.
constexpr float kSidePelletDamageFactor = 0.8f;
// Keeps the burst visible for shots whose radius is zero or tiny.
constexpr float kMinProjectileBurstSize = 0.35f;

// The point impact, else the target impact.
void LandOn(const ShotVisual& v, TargetModel& target, Vector3 point) {
    // Only one of the two runs, so a shot that sets both does not land twice; with neither set,
    // the hit does nothing here.
    if (v.pointTargetImpact)
        v.pointTargetImpact(target, point);
    else if (v.targetImpact)
        v.targetImpact(target);
}

// The shooter's own pellet roll, for fields without an indexed impact.
void DamageSpreadHit(const ShotVisual& v, int pellet, TargetModel& target) {
    if (target.IsBroken()) return;
    // With a chainDamage of 100, pellet 0 rolls from 100 and the others from 80.
    const BigNumber amount = pellet == 0 ? v.chainDamage : v.chainDamage * static_cast<double>(kSidePelletDamageFactor);
    target.Damage(CombatDamage::Roll(amount));
}

}  // namespace

void WeaponEmitterView::FireProjectile(const Shot& shot, Vector3 origin, Vector3 target) {
    const ShotVisual& v = shot->v;
    const Vector3 d = Dir(target - origin);
    // With a path resolver the projectile flies on to the viewport edge, since what it hits is
    // found along the way. Without one it ends at the target.
    const Vector3 to = v.pathHitResolver ? origin + d * DistanceToViewportExit(origin, d) : target;
    // Carrying on after the target is lost is allowed only without a path resolver, and only if
    // the target still exists at launch.
    FireShot({.from = origin,
              .to = to,
              .type = v.type,
              .grade = v.grade,
              .extendWhenNoImpact = true,
              .useMuzzle = true,
              .liveTarget = shot->liveTarget,
              .continueWhenTargetLost = !v.pathHitResolver && shot->LiveTarget() != nullptr,
              .pathHitResolver = v.pathHitResolver,
              // Held by the projectile's callback state: a callback owning it would be allocated per shot.
              .pathTargetHit =
                  [emitted = shot.get()](TargetModel& hit, Vector3 point) {
                      const ShotVisual& s = emitted->v;
                      BurstVia(emitted->view, point, std::max(s.radius, kMinProjectileBurstSize), s.type, s.grade,
                               emitted->dir);
                      LandOn(s, hit, point);
                  },
              .callbackState = shot});
}

void WeaponEmitterView::FireSpread(const Shot& shot, Vector3 from, Vector3 to) {
    const ShotVisual& v = shot->v;
    const Vector3 span = to - from;
    const float length = span.Magnitude();
    // When origin and target coincide there is no direction to normalize, so the spread points up.
    const Vector3 sd = length > 0.00001f ? span / length : Vector3::Up();
    const float width = WeaponShotVisualGeometry::SpreadPelletSpacing(length);
    const auto planned = static_cast<int>(shot->chainTargets.size());
    // A chain count is capped by the planned targets: 5 with 3 planned gives 3. Without a chain
    // count all planned targets are used, and with none planned either, the expected hits decide,
    // at least 1.
    const int count =
        v.chainCount > 0 ? std::min(v.chainCount, planned) : (planned > 0 ? planned : std::max(1, v.expectedHits));
    const bool ownOrigins = !shot->chainOrigins.empty();
    const auto originAt = [&](int i) -> const Vector3* {
        return i < static_cast<int>(shot->chainOrigins.size()) ? &shot->chainOrigins[static_cast<std::size_t>(i)]
                                                               : nullptr;
    };
    // Reached when a chain count is set but no targets were planned: the minimum is then 0 and
    // nothing is fired.
    if (count <= 0) return;
    if (count == 1) {
        const Vector3 origin = !IsStraight() && ownOrigins ? shot->chainOrigins[0] : from;
        FireSpreadPellet(shot, origin, to, 0, 0, !ownOrigins);
        return;
    }
    const float reach = PelletReach();
    // The flight direction turned by a quarter: (0, 1) becomes (-1, 0), scaled to the spacing
    // between neighbouring pellets.
    const Vector3 side = Vector3{-sd.y, sd.x, 0} * width;
    // The middle pellets leave first; each step outwards leaves later and arrives as the others do.
    const float middle = static_cast<float>(count - 1) * 0.5f;
    for (int i = 0; i < count; ++i) {
        // True for all pellets or for none, because the count goes beyond the planned targets only
        // when there are none.
        const bool generated = i >= planned;
        // Five pellets get offsets -2, -1, 0, 1, 2; four get -1.5, -0.5, 0.5, 1.5, so an even
        // count has two middle pellets that leave first.
        const float offset = static_cast<float>(i) - middle;
        Vector3 aim = generated ? to + side * offset : shot->chainTargets[static_cast<std::size_t>(i)];
        Vector3 origin = from;
        if (IsStraight()) {
            const Vector3* base = originAt(i);
            // Only the angle is taken from the planned pair of origin and target. It is then
            // applied from the common start, so in straight mode all pellets leave from one point.
            const Vector3 pd = aim - (base ? *base : v.origin);
            const Vector3 pdir = pd.SqrMagnitude() > 0.0001f ? pd.Normalized() : sd;
            aim = from + pdir * std::max(DistanceToViewportExit(from, pdir), reach);
        } else {
            // Outside straight mode a pellet with an origin of its own leaves from there; the
            // others share the common start.
            if (const Vector3* own = originAt(i)) origin = *own;
            if (generated) aim = WeaponShotVisualGeometry::ExtendedTarget(origin, aim, reach);
        }
        // At most one muzzle effect per spread: the first pellet asks for it, and none does when
        // the pellets bring their own origins.
        FireSpreadPellet(shot, origin, aim, i, PelletStagger * std::abs(offset), i == 0 && !ownOrigins);
    }
}

void WeaponEmitterView::FireSpreadPellet(const Shot& shot, Vector3 origin, Vector3 aim, int index, float stagger,
                                         bool useMuzzle) {
    const ShotVisual& v = shot->v;
    const Vector3 pdir = Dir(aim - origin);
    // The pellet flies past its aim to the viewport edge, or to the pellet reach if that is
    // further, so the aim sets only its direction.
    const Vector3 end = origin + pdir * std::max(DistanceToViewportExit(origin, pdir), PelletReach());
    // The stagger is added as a delay and taken off the duration, which leaves the arrival time
    // unchanged. The callback holds the shot, keeping the payload alive until the pellet is done.
    FireShot({.from = origin,
              .to = end,
              .type = WeaponType::Spread,
              .grade = v.grade,
              .durationOffset = -stagger,
              .delay = stagger,
              .useMuzzle = useMuzzle,
              .maxPathHits = 1,
              .hideBodyAfterMaxPathHits = true,
              .pathHitResolver = v.pathHitResolver,
              .pathTargetHit = [shot, self = Self(this), index, pdir](TargetModel& hit, Vector3 point) {
                  const ShotVisual& s = shot->v;
                  // The index is passed on because the damage can differ by pellet; without a
                  // handler, DamageSpreadHit applies the share itself.
                  if (s.indexedTargetImpact)
                      s.indexedTargetImpact(index, hit, point);
                  else
                      DamageSpreadHit(s, index, hit);
                  BurstVia(self, point, HitBurstSize, WeaponType::Spread, s.grade, pdir);
              }});
}

void WeaponEmitterView::FirePierce(const Shot& shot, Vector3 origin, Vector3 target, Vector3 dir) {
    const ShotVisual& v = shot->v;
    float length = v.lineLength > 0
                       ? v.lineLength
                       : (target - origin).Magnitude() + CombatTuning::PierceOverpenetrationLength(v.expectedHits);
    // The line reaches at least the viewport edge, even when the set or computed length is
    // shorter.
    length = std::max(length, DistanceToViewportExit(origin, dir));
    const Vector3 lineEnd = origin + dir * length;
    const Vector3 ldir = Dir(lineEnd - origin);
    struct LineState {
        int remainingHitVfx;
        bool segmentDamageApplied = false;
    };
    // Shared through a pointer so that copies of the hit callback count down together. At least
    // one hit is allowed, even if none was expected.
    auto line = std::make_shared<LineState>(LineState{std::max(1, v.expectedHits)});
    // With a segment impact one path hit is enough, since that impact covers the whole line.
    // Otherwise the projectile carries on until the expected number of hits is used up.
    FireShot({.from = origin,
              .to = lineEnd,
              .type = v.type,
              .grade = v.grade,
              .useMuzzle = true,
              .continueAfterPathHit = true,
              .maxPathHits = v.segmentImpact ? 1 : std::max(1, v.expectedHits),
              .hideBodyAfterMaxPathHits = true,
              .pathHitResolver = v.pathHitResolver,
              .pathTargetHit = [shot, self = Self(this), line, origin, lineEnd, ldir](TargetModel& hit, Vector3 point) {
                  // The counter limits the damage as well as the burst: with 3 expected hits, a
                  // fourth call returns before either.
                  if (line->remainingHitVfx == 0) return;
                  --line->remainingHitVfx;
                  const ShotVisual& s = shot->v;
                  // Without a segment impact each hit lands on its own target. With one, the first
                  // hit applies it from origin to line end, and the flag keeps later hits from
                  // applying it again.
                  if (!s.segmentImpact)
                      LandOn(s, hit, point);
                  else if (!std::exchange(line->segmentDamageApplied, true))
                      s.segmentImpact(origin, lineEnd, std::max(s.collisionRadius, 0.0f));
                  BurstVia(self, point, HitBurstSize, WeaponType::Pierce, s.grade, ldir);
              }});
}

void WeaponEmitterView::FireExplode(const Shot& shot, Vector3 origin, Vector3 dir) {
    const ShotVisual& v = shot->v;
    auto exploded = std::make_shared<bool>(false);
    // The target point plays no part in the path: the projectile flies along dir to the viewport
    // edge and explodes at what it hits first.
    FireShot({.from = origin,
              .to = origin + dir * DistanceToViewportExit(origin, dir),
              .type = v.type,
              .grade = v.grade,
              .useMuzzle = true,
              .liveTarget = shot->liveTarget,
              .maxPathHits = 1,
              .hideBodyAfterMaxPathHits = true,
              .pathHitResolver = v.pathHitResolver,
              .pathTargetHit = [shot, self = Self(this), exploded, dir](TargetModel& hit, Vector3 point) {
                  // The flag is set by the first hit, so burst and damage happen once even if the
                  // callback is called again.
                  if (std::exchange(*exploded, true)) return;
                  const ShotVisual& s = shot->v;
                  // The burst is shown where the impact is applied: at the contact point if the
                  // shot takes one, else at the aim position of the target that was hit.
                  const Vector3 at = s.pointTargetImpact ? point : hit.AimPosition();
                  BurstVia(self, at, s.radius, s.type, s.grade, dir);
                  LandOn(s, hit, point);
              }});
}

void WeaponEmitterView::FireMissile(const Shot& shot, Vector3 origin, Vector3 target, Vector3 dir) {
    const ShotVisual& v = shot->v;
    auto burstShown = std::make_shared<bool>(false);
    const Self self(this);
    // Used both for a hit and for the end of the flight. The shared flag lets whichever comes
    // first show the burst, so a missile that hits and then completes does not burst twice.
    const auto impactBurst = [shot, self, burstShown, dir](Vector3 at) {
        if (std::exchange(*burstShown, true)) return;
        BurstVia(self, at, shot->v.radius, shot->v.type, shot->v.grade, dir);
    };
    // The end of the flight only shows the burst, at the missile's last position; damage comes
    // solely from a path hit. One change of target is allowed, using the shot's own retarget
    // callback.
    FireShot({.from = origin,
              .to = target,
              .type = v.type,
              .grade = v.grade,
              .extendWhenNoImpact = true,
              .useMuzzle = true,
              .liveTarget = shot->liveTarget,
              .continueWhenTargetLost = true,
              .complete = [impactBurst](Projectile& projectile) { impactBurst(projectile.GetTransform().Position()); },
              .homeToLiveTarget = true,
              .maxRetargets = 1,
              .retarget = v.retarget,
              .pathHitResolver = v.pathHitResolver,
              .pathTargetHit =
                  [shot, impactBurst](TargetModel& hit, Vector3 point) {
                      impactBurst(point);
                      // Not behind the flag, which limits the visual burst and not the impact.
                      LandOn(shot->v, hit, point);
                  }});
}

}  // namespace quorbit
