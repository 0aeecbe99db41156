#pragma once
// What one shot of a weapon hands its emitter view: where it goes, how it looks, and the hit query and
// damage callbacks the view calls back into when its visuals reach something. Producers fill only their
// own fields; the rest stay zero or empty.
//
// Lifetimes: the payload is valid for the raise of Fired only. Targets and chain arrays are borrowed (the
// spread's arrays go back to a shared pool when Fired returns), so a handler copies what it keeps and
// holds targets by TargetModel::weak_from_this. The callbacks may run later: they borrow the shooting model,
// which shooter keeps alive, so whoever keeps a callback keeps shooter (or the whole payload) with it. A
// callback that captures no more than the model fits std::function's own buffer and copies without allocating.

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "core/data/WeaponGrade.h"
#include "core/data/WeaponType.h"
#include "core/numbers/BigNumber.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "projectiles/ProjectilePathHitResolver.h"

namespace quorbit {

class CompanionModel;
class ITargetField;
class TargetModel;

struct ShotVisual {
    WeaponType type = WeaponType::Projectile;
    WeaponGrade grade = WeaponGrade::D;
    engine::Vector3 origin;
    engine::Vector3 target;  // end of a line, first pellet or first chain point
    engine::Color color;
    float radius = 0;           // bursts and explosions
    float collisionRadius = 0;  // line shots
    float lineLength = 0;       // pierce and laser lines; 0 lets the view decide
    int expectedHits = 0;
    TargetModel* liveTarget = nullptr;
    std::shared_ptr<const CompanionModel> shooter;  // what the callbacks call into

    // Entries below chainCount are valid.
    std::span<const engine::Vector3> chainTargets;        // spread: pellet ends; ricochet: leg points
    std::span<const std::function<void()>> chainImpacts;  // empty whenever a handler receives the payload
    std::span<TargetModel* const> chainDamageTargets;     // ricochet: each leg's target
    std::span<const engine::Vector3> chainOrigins;        // spread: pellet origins when they start apart
    int chainCount = 0;
    BigNumber chainDamage;  // spread and ricochet: one hit; laser: the beam

    std::function<TargetModel*(TargetModel* previous)> retarget;
    ProjectilePathHitResolver pathHitResolver;
    ITargetField* targetField = nullptr;
    std::function<void(TargetModel& target)> targetImpact;
    // Preferred over targetImpact when present.
    std::function<void(TargetModel& target, engine::Vector3 point)> pointTargetImpact;
    // Multi-cell fields only: pellet or leg number index.
    std::function<void(int index, TargetModel& target, engine::Vector3 point)> indexedTargetImpact;
    std::function<void(engine::Vector3 from, engine::Vector3 to, float radius)> segmentImpact;
    // Multi-cell ricochet: the further bounce points.
    std::function<std::vector<engine::Vector3>(TargetModel& hit, engine::Vector3 point, int remainingHits)>
        ricochetContinuation;
    float beamHalfWidth = 0;       // laser damage
    float beamVisualWidth = 0;     // laser visual, full width
    std::function<void()> impact;  // pierce: pierce the field at once along the shot line
};

}  // namespace quorbit
