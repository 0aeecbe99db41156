// The ricochet's legs: each flies to a planned point, resolves its impact once (at its first path hit or
// its arrival), and after the bounce delay starts the next leg from the impact point. When the planned
// points run out the chain goes on through the shot's continuation, else its retarget, up to the expected
// hits. A chain has no cancellation of its own: clearing the work under the spawn parent ends it.

#include <algorithm>
#include <memory>
#include <utility>

#include "actors/emitter/WeaponEmitterView.h"
#include "presentation/ThemeDatabase.h"
#include "presentation/WeaponVfxTuning.h"
#include "projectiles/ProjectileSystem.h"

namespace quorbit {

using engine::Vector3;

namespace {

float BounceDelay() {
    const WeaponVfxTuning* tuning = ThemeDatabase::WeaponVfxTuning();
    return tuning ? tuning->RicochetTiming() : WeaponRicochetTiming::Default().Sanitized();
}

}  // namespace

void WeaponEmitterView::Ricochet(const Shot& shot, Vector3 origin) {
    const auto planned = static_cast<int>(shot->chainTargets.size());
    if (planned == 0) return;
    const int chainCount = shot->v.chainCount;
    RicochetPlan plan{shot->chainTargets, chainCount > 0 && chainCount < planned ? chainCount : planned};
    FireRicochetLeg(shot, origin, std::move(plan), 0, true, {});
}

void WeaponEmitterView::FireRicochetLeg(const Shot& shot, Vector3 from, RicochetPlan plan, int index, bool useMuzzle,
                                        std::weak_ptr<TargetModel> excluded) {
    if (index < 0 || index >= plan.count || index >= static_cast<int>(plan.points.size())) return;
    const ShotVisual& v = shot->v;
    const Vector3 aim = plan.points[static_cast<std::size_t>(index)];
    const Vector3 ldir = Dir(aim - from);
    const bool continued = static_cast<bool>(v.ricochetContinuation);

    auto resolved = std::make_shared<bool>(false);
    auto plannedPoints = std::make_shared<RicochetPlan>(std::move(plan));
    const auto resolve = [self = Self(this), shot, resolved, plannedPoints, index, ldir](
                             std::shared_ptr<TargetModel> hit, Vector3 point) {
        if (std::exchange(*resolved, true)) return;
        const ShotVisual& s = shot->v;
        if (!hit && index < static_cast<int>(shot->chainDamageTargets.size()))
            hit = shot->chainDamageTargets[static_cast<std::size_t>(index)].lock();
        if (hit) {
            if (s.indexedTargetImpact)
                s.indexedTargetImpact(index, *hit, point);
            else if (s.targetImpact)
                s.targetImpact(*hit);
        }
        BurstVia(self, point, HitBurstSize, WeaponType::ThreeAttack, s.grade, ldir);

        RicochetPlan next = *plannedPoints;
        if (index + 1 >= next.count) {
            const int remaining = std::max(1, s.expectedHits) - index - 1;
            if (remaining <= 0) return;
            std::vector<Vector3> extra;
            if (s.ricochetContinuation && hit) extra = s.ricochetContinuation(*hit, point, remaining);
            if (!extra.empty()) {
                const int n = std::min(remaining, static_cast<int>(extra.size()));
                next.points.resize(static_cast<std::size_t>(std::min(next.count, index + 1)));
                next.points.insert(next.points.end(), extra.begin(), extra.begin() + n);
                next.count = index + 1 + n;
            } else {
                TargetModel* found = s.retarget ? s.retarget(hit.get()) : nullptr;
                if (!found || found->IsBroken()) return;
                if (static_cast<int>(next.points.size()) <= index + 1)
                    next.points.resize(static_cast<std::size_t>(std::max(index + 2, s.expectedHits)));
                next.points[static_cast<std::size_t>(index + 1)] = found->AimPosition();
                next.count = index + 2;
            }
        }
        engine::GameObject* owner = self ? self->spawnParent_.Get() : nullptr;
        ProjectileSystem::ScheduleAction(
            [self, shot, point, next = std::move(next), index, hit = std::weak_ptr<TargetModel>(hit)] {
                if (WeaponEmitterView* view = self.Get())
                    view->FireRicochetLeg(shot, point, next, index + 1, false, hit);
            },
            owner, BounceDelay());
    };

    // With a continuation, the first leg lands only on a crossed target and the later ones only on arrival.
    std::function<void()> arrival;
    if (!continued)
        arrival = [resolve, aim] { resolve(nullptr, aim); };
    else if (index > 0)
        arrival = [resolve, shot, aim] { resolve(shot->LiveTarget(), aim); };
    FireShot({.from = from,
              .to = aim,
              .type = v.type,
              .grade = v.grade,
              .durationOffset = RicochetLegDurationOffset,
              .impact = std::move(arrival),
              .useMuzzle = useMuzzle,
              .suppressAudio = !useMuzzle,
              .liveTarget = std::move(excluded),
              .pathHitResolver = !continued || index == 0 ? v.pathHitResolver : ProjectilePathHitResolver{},
              .pathTargetHit = [resolve](TargetModel& hit, Vector3 point) { resolve(hit.shared_from_this(), point); }});
}

}  // namespace quorbit
