// The tick's attack cycle and the single-line, missile, assist and closing-lane shots.

#include <algorithm>

#include "actors/CompanionModel.h"
#include "actors/CompanionTargetCoordinator.h"
#include "progression/Weapon.h"
#include "world/config/StageFieldTuning.h"
#include "world/formations/FormationCellGeometry.h"
#include "world/targets/IMultiCellTargetField.h"
#include "world/targets/ITargetField.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

namespace {

using engine::Vector3;

// Length of the kick AddRecoil adds for a shot, whatever the distance to the aim point.
constexpr float RecoilKick = 0.35f;

}  // namespace

// Attack asks this only in its default branch, so there it is Pierce that gets false: its damage
// follows a line and goes ahead without the aimed target.
bool CompanionModel::RequiresLiveTargetForImpact(WeaponType type) {
    return type != WeaponType::Pierce && type != WeaponType::Laser;
}

// Says only what the type allows. Shoot also needs resolvePathHits, which Attack passes as false
// for Laser because that damage travels as beamDamage.
bool CompanionModel::UsesProjectilePathHit(WeaponType type) {
    switch (type) {
        case WeaponType::Projectile:
        case WeaponType::Pierce:
        case WeaponType::Explode:
        case WeaponType::Missile:
        case WeaponType::Laser:
            return true;
        default:
            return false;
    }
}

// Shoot asks the two separately: path hits attach the resolver that finds targets, path damage
// attaches the callbacks that hurt them.
bool CompanionModel::UsesProjectilePathDamage(WeaponType type) { return UsesProjectilePathHit(type); }

// Types that may answer a cue with a shot up an empty lane. For the others TryAssistStraightShot
// returns false and keeps the timer.
bool CompanionModel::CanFireAssistMissVisual(WeaponType type) {
    return type == WeaponType::Projectile || type == WeaponType::Spread;
}

// Resolves a target, moves, publishes the aim, then fires at most one shot once the timer is due.
// The laser hold must come before the timer is advanced, or the beam's duration would count toward
// the next interval.
void CompanionModel::Tick(float dt, float time) {
    _supportTargetDecisionRemaining = std::max(0.0f, _supportTargetDecisionRemaining - dt);
    TargetModel* target = ResolveTarget();
    if (IsCompanion() && _targetCoordinator != nullptr) _targetCoordinator->Assign(target);
    Move(dt, time, target);

    const bool alive = IsAlive(target);
    const bool inRange = alive && IsInRange(target);
    HasDebugTarget = alive;
    HasAttackAim = inRange;
    // Without a live target the last position stays here, so it means something only while
    // HasDebugTarget is true.
    if (alive) DebugTargetPosition = _straightShooterMode ? _straightHitPoint : target->AimPosition();

    if (_type == WeaponType::Laser && _laserSequenceRemaining > 0) {
        // The cat faces the beam until its sequence has played; the attack timer waits.
        HasDebugTarget = true;
        // Overrides the values set above, so the aim holds even when the target has broken or left
        // range.
        HasAttackAim = true;
        DebugTargetPosition = Position + _laserLockedAimDirection;
        // The tick that brings this to 0 still returns: with 0.02 left and a dt of 0.03 it clamps
        // to 0, and the timer resumes on the next tick.
        _laserSequenceRemaining = std::max(0.0f, _laserSequenceRemaining - dt);
        return;
    }

    // Firing sets the timer to 0 and drops the excess: with an interval of 0.5, 0.48 + 0.05 gives
    // 0.53, fires, and the 0.03 is lost.
    _timer += dt;
    if (_timer < AttackInterval()) return;

    if (inRange) {
        _timer = 0;
        // Fails only for a straight shooter that is no companion and whose target is out of line.
        // It has already spent its interval and fires up its lane below.
        if (!_straightShooterMode || IsCompanion() || IsStraightTargetAligned(target)) {
            if (_type == WeaponType::ThreeAttack) {
                AttackRicochet(target);
                return;
            }
            Attack(target);
            BeginLaserSequenceLock();
            return;
        }
    } else {
        // Companions keep their timer running, so an assist cue can fire at once.
        if (!_straightShooterMode || IsCompanion()) return;
        // Only straight shooters that are no companions get here; they fire up the lane with
        // nothing in range. A live target out of range is kept because a missile can still head
        // for it.
        _timer = 0;
        if (!alive) target = nullptr;
    }
    ShootStraightClosingLane(target);
    BeginLaserSequenceLock();
}

// True means a shot went out and the timer restarted; false leaves the timer untouched. The
// companion looks for a target in its own lane, so the cue target need not be the one hit; it only
// sets how far a miss flies.
bool CompanionModel::TryAssistStraightShot(TargetModel* cueTarget) {
    if (!_straightShooterMode || !IsCompanion() || !IsAlive(cueTarget) || _laserSequenceRemaining > 0 ||
        _timer < AttackInterval()) {
        return false;
    }
    TargetModel* target = ResolveStraightLineTarget();
    if (IsAlive(target)) {
        _timer = 0;
        if (_type == WeaponType::ThreeAttack) {
            AttackRicochet(target);
        } else {
            Attack(target);
        }
    } else if (CanFireAssistMissVisual(_type)) {
        _timer = 0;
        ShootStraightAssistMiss(cueTarget);
    } else {
        return false;
    }
    BeginLaserSequenceLock();
    return true;
}

// Settles origin, aim, direction and distance first, then lets the weapon type decide how damage
// travels: as a missile, pellets, path hits, a beam or a delayed impact.
void CompanionModel::Attack(TargetModel* target) {
    // A missile flies to its target; every other straight shot runs up its column.
    const bool straight = _straightShooterMode && _type != WeaponType::Missile;
    Vector3 origin = straight ? ResolveSameColumnFireOrigin(Position, target) : Position;
    // The straight hit point is read, not computed, so it must already belong to this target.
    Vector3 targetPos = straight ? _straightHitPoint : target->AimPosition();
    if (IMultiCellTargetField* multiCell = MultiCellField()) {
        Vector3 aim;
        // On false the earlier aim stands. For a straight shot the x found here is replaced below.
        if (multiCell->TryResolveAimPoint(target, origin, aim)) targetPos = aim;
    }

    Vector3 direction = Vector3::Up();
    float distance = 0;
    if (straight) {
        // Projects the aim onto the vertical through the origin: from (2, 1) an aim at (2.3, 5)
        // becomes (2, 5) at distance 4. The minimum keeps the distance positive when the aim is
        // level with or below the origin.
        targetPos.x = origin.x;
        distance = std::max(0.001f, Vector3::Dot(targetPos - origin, direction));
        targetPos = origin + direction * distance;
    } else {
        distance = Vector3::Distance(targetPos, origin);
        // Closer than this, the direction stays up instead of being divided by almost zero.
        if (distance > 0.001f) direction = (targetPos - origin) / distance;
    }
    DebugFireOrigin = origin;
    DebugFireTarget = targetPos;

    const float lineLength = LineVisualLength(origin, direction, distance);
    switch (_type) {
        case WeaponType::Missile:
            ShootMissile(targetPos, target);
            return;
        case WeaponType::Spread:
            AttackSpread(target, origin, targetPos, direction);
            return;
        case WeaponType::Projectile:
        case WeaponType::Explode:
            // No impact and no beam damage are passed, so the damage rests on what the flight path
            // meets.
            Shoot(targetPos, target, {}, lineLength, true, BigNumber::Zero, 0, 0, &origin);
            return;
        case WeaponType::Laser: {
            float halfWidth = 0;
            float visualWidth = 0;
            ResolveLaserThreeColumnGeometry(target, origin, direction, halfWidth, visualWidth);
            // The attack power goes in as beam damage, which makes Shoot treat the shot as a beam
            // along lineLength.
            Shoot(targetPos, target, {}, lineLength, false, AttackPowerValue(), halfWidth, visualWidth, &origin);
            return;
        }
        default: {
            const bool requiresTarget = RequiresLiveTargetForImpact(_type);
            // Origin, direction and distance are copied, so moving before the impact does not
            // shift the line. The shared pointer keeps the target object valid until the check.
            std::function<void()> impact = [this, kept = requiresTarget ? KeepAlive(target) : nullptr, requiresTarget,
                                            origin, direction, distance] {
                if (requiresTarget && !IsAlive(kept.get())) return;
                ApplyImmediatePierce(origin, direction, distance);
            };
            // Pierce passes no live target, so a broken target cannot cancel its impact in Shoot.
            Shoot(targetPos, requiresTarget ? target : nullptr, std::move(impact), lineLength, true, BigNumber::Zero, 0,
                  0, &origin);
            return;
        }
    }
}

// With a listener on Fired, the shot is packed with its callbacks and damage is left to them.
// Without one it is settled here at once, trying beam damage, then the impact, then a path hit.
void CompanionModel::Shoot(Vector3 targetPos, TargetModel* liveTarget, std::function<void()> impact, float lineLength,
                           bool resolvePathHits, const BigNumber& beamDamage, float beamHalfWidth,
                           float beamVisualWidth, const Vector3* originOverride) {
    const Vector3 origin = originOverride != nullptr ? *originOverride : Position;
    // Target first and origin second, so the kick points away from the target.
    AddRecoil(targetPos, origin);
    const bool pathHits = resolvePathHits && UsesProjectilePathHit(_type);
    const bool pathDamage = resolvePathHits && UsesProjectilePathDamage(_type);

    if (!Fired.Empty()) {
        ShotVisual shot = NewShotVisual(origin, targetPos, liveTarget);
        if (_type == WeaponType::Spread) shot.expectedHits = ShotgunPelletCount;
        shot.radius = ResolveAreaVisualRadius(liveTarget);
        shot.collisionRadius = _lineWidth;
        shot.lineLength = lineLength;
        shot.chainDamage = beamDamage;
        if (pathHits) shot.pathHitResolver = PathHitResolverCallback();
        if (pathDamage) {
            shot.targetImpact = [this](TargetModel& target) { ApplyProjectilePathDamage(&target); };
            shot.pointTargetImpact = [this](TargetModel& target, Vector3 point) {
                ApplyProjectilePathDamageAt(&target, point);
            };
        }
        shot.targetField = _field;
        // On a multi-cell field Pierce also gets a callback that damages by travelled segment. It
        // asks for the field and attack power again at each call, so it uses the values of that
        // moment.
        if (_type == WeaponType::Pierce && MultiCellField() != nullptr) {
            shot.segmentImpact = [this, kept = KeepAlive(liveTarget)](Vector3 from, Vector3 to, float radius) {
                if (IMultiCellTargetField* multiCell = MultiCellField()) {
                    multiCell->DamageSegment(kept.get(), from, to, radius, AttackPowerValue(), WeaponType::Pierce,
                                             PierceHitLimit());
                }
            };
        }
        shot.beamHalfWidth = beamHalfWidth;
        shot.beamVisualWidth = beamVisualWidth;
        shot.impact = std::move(impact);
        Fired.Raise(shot);
        return;
    }

    // Nonzero beam damage is what marks a beam. Its reach is lineLength, not the distance to
    // targetPos, and it points up when the two points are within 0.01 of each other.
    if (!beamDamage.IsZero()) {
        if (_field == nullptr) return;
        const Vector3 toward = targetPos - origin;
        const Vector3 direction = toward.SqrMagnitude() > 0.0001f ? toward.Normalized() : Vector3::Up();
        _field->Line(origin, direction, lineLength, beamHalfWidth, beamDamage);
        return;
    }
    if (impact) {
        // A null target means the shot was not tied to one, so the impact runs; a broken target
        // cancels it.
        if (liveTarget == nullptr || !liveTarget->IsBroken()) impact();
        return;
    }
    // No view to fly the shot: it lands at once on the first target its line reaches, as its visual would.
    // Up a straight lane the visual flies on past its aim point: a companion's lane search is wider than
    // the shot's line, so it stops short of where the line meets the target.
    const Vector3 end = _straightShooterMode
                            ? origin + Vector3::Up() * std::max(Vector3::Dot(targetPos - origin, Vector3::Up()),
                                                                StageFieldTuning::AirShooterLineVisualFallback())
                            : targetPos;
    // Types without path damage, such as Spread, end here with no effect.
    TargetModel* hit = nullptr;
    Vector3 point;
    if (pathDamage && TryProjectilePathHit(origin, end, _lineWidth, liveTarget, hit, point)) {
        ApplyProjectilePathDamageAt(hit, point);
    }
}

// Starts from Position, not from a snapped column. Without a listener the damage lands on the
// target at once; otherwise the callbacks find a new target in flight and apply the damage.
void CompanionModel::ShootMissile(Vector3 targetPos, TargetModel* liveTarget) {
    AddRecoil(targetPos, Position);
    if (Fired.Empty()) {
        ApplyMissileDamage(liveTarget);
        return;
    }
    ShotVisual shot = NewShotVisual(Position, targetPos, liveTarget);
    shot.radius = ResolveAreaVisualRadius(liveTarget);
    shot.retarget = [this](TargetModel* previous) { return FindMissileRetarget(previous); };
    shot.pathHitResolver = PathHitResolverCallback();
    shot.targetImpact = [this](TargetModel& target) { ApplyMissileDamage(&target); };
    shot.pointTargetImpact = [this](TargetModel& target, Vector3 point) { ApplyMissileDamageAt(&target, point); };
    Fired.Raise(shot);
}

// Fires although no aligned target is in range. Only a missile uses the recognized target; the
// other types shoot up the lane.
void CompanionModel::ShootStraightClosingLane(TargetModel* recognizedTarget) {
    const float fallback = StageFieldTuning::AirShooterLineVisualFallback();
    switch (_type) {
        case WeaponType::Spread:
            ShootStraightSpreadMiss();
            return;
        case WeaponType::Pierce:
        case WeaponType::Laser:
            ShootStraightClosingBeam();
            return;
        case WeaponType::ThreeAttack:
            ShootStraightRicochetMiss();
            return;
        case WeaponType::Missile:
            ShootMissile(
                IsAlive(recognizedTarget) ? recognizedTarget->AimPosition() : Position + Vector3::Up() * fallback,
                recognizedTarget);
            return;
        default:
            // Nothing is in the lane, yet the visual may still hit whatever crosses its path.
            Shoot(Position + Vector3::Up() * fallback, nullptr, {}, fallback, true, BigNumber::Zero, 0, 0, nullptr);
            return;
    }
}

void CompanionModel::ShootStraightAssistMiss(TargetModel* cueTarget) {
    // The longer of the two reaches wins: with a fallback of 6, a cue 9 above gives 9 and a cue 4
    // above gives 6. The cue must not be null.
    const float distance =
        std::max(StageFieldTuning::AirShooterLineVisualFallback(), cueTarget->AimPosition().y - Position.y);
    Shoot(Position + Vector3::Up() * distance, nullptr, {}, LineVisualLength(Position, Vector3::Up(), distance), true,
          BigNumber::Zero, 0, 0, nullptr);
}

// Moves only x, and only when shooter and live target resolve to a shared column; otherwise the
// origin comes back unchanged.
Vector3 CompanionModel::ResolveSameColumnFireOrigin(Vector3 origin, const TargetModel* target) const {
    float columnX = origin.x;
    if (IsAlive(target) &&
        FormationCellGeometry::TryResolveSharedColumnTargetX(origin.x, target->AimPosition().x, columnX)) {
        origin.x = columnX;
    }
    return origin;
}

// Only Laser and Pierce have a line length; 0 stands for the rest.
float CompanionModel::LineVisualLength(Vector3 origin, Vector3 direction, float targetDistance) {
    switch (_type) {
        case WeaponType::Laser:
            return LaserLengthTo(targetDistance);
        case WeaponType::Pierce:
            return PierceVisualLength(origin, direction, targetDistance);
        default:
            return 0;
    }
}

// Adds a kick of fixed length along from to toward: from (0, 4) to (0, 0) it adds (0, -0.35).
// Coinciding points add nothing, which avoids dividing by zero.
void CompanionModel::AddRecoil(Vector3 from, Vector3 toward) {
    const Vector3 delta = toward - from;
    const float distance = delta.Magnitude();
    if (distance <= 0.00001f) return;
    _recoil += delta * (RecoilKick / distance);
}

// Uses the damage length, which is worked out apart from the visual one, and reads power and hit
// limit when the impact happens.
void CompanionModel::ApplyImmediatePierce(Vector3 origin, Vector3 direction, float targetDistance) {
    if (_field == nullptr) return;
    _field->Pierce(origin, direction, StraightLineDamageLength(targetDistance), PierceLineWidth(), AttackPowerValue(),
                   PierceHitLimit());
}

// Fills what all shots share; callers add radius and callbacks. The companion must be owned by a
// shared_ptr, or shared_from_this fails.
ShotVisual CompanionModel::NewShotVisual(Vector3 origin, Vector3 target, TargetModel* liveTarget) const {
    ShotVisual shot;
    shot.type = _type;
    shot.grade = _grade;
    shot.origin = origin;
    shot.target = target;
    shot.color = Weapon::ShotColor(_type);
    shot.expectedHits = _expectedHits;
    shot.liveTarget = liveTarget;
    shot.shooter = shared_from_this();
    return shot;
}

ProjectilePathHitResolver CompanionModel::PathHitResolverCallback() { return _pathHitResolver; }

// Null stays null, so callers can pass an absent target. A real one must already be owned by a
// shared_ptr.
std::shared_ptr<TargetModel> CompanionModel::KeepAlive(TargetModel* target) {
    return target != nullptr ? target->shared_from_this() : nullptr;
}

}  // namespace quorbit
