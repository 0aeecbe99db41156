// Spread shots: three pellets fanned around the aim, or up the formation's columns in straight mode.

#include <algorithm>
#include <array>

#include "actors/CompanionModel.h"
#include "actors/ShotArrayPool.h"
#include "engine/math/Quaternion.h"
#include "projectiles/WeaponShotVisualGeometry.h"
#include "world/combat/CombatCellTargetRegistry.h"
#include "world/combat/CombatDamage.h"
#include "world/config/StageFieldTuning.h"
#include "world/formations/FormationCellGeometry.h"
#include "world/targets/IMultiCellTargetField.h"
#include "world/targets/ITargetField.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

namespace {

using engine::Vector3;

constexpr int PelletCount = CompanionModel::ShotgunPelletCount;
// At power 100 the centre pellet deals 100 and each side pellet 80, before any roll.
constexpr double SidePelletDamageFactor = 0.8;

// 0 for the centre pellet, -1 for odd pellets, +1 for even ones.
int PelletSide(int pellet) { return pellet == 0 ? 0 : (pellet % 2 == 1 ? -1 : 1); }

double PelletDamageFactor(int pellet) { return pellet == 0 ? 1 : SidePelletDamageFactor; }

// +10 degrees turns an upward pellet to the left.
float ShotgunPelletAngle(int pellet) {
    // Pellet 1 has side -1 and gets the positive angle, pellet 2 the negative one, and the centre
    // pellet stays on the aim.
    return -static_cast<float>(PelletSide(pellet)) * CompanionModel::ShotgunHalfAngle;
}

// The unit vector from origin toward point; fallback when they are at most minDistance apart.
Vector3 DirectionToward(Vector3 origin, Vector3 point, float minDistance, Vector3 fallback) {
    const Vector3 delta = point - origin;
    const float distance = delta.Magnitude();
    // The threshold also guards the division: points that nearly coincide give no usable
    // direction.
    return distance > minDistance ? delta / distance : fallback;
}

// The pellets of one shot. Each claims the first target along its line that no earlier pellet claimed,
// so two pellets never damage one target.
class SpreadVolley {
public:
    explicit SpreadVolley(ITargetField* field) : field_(field) {}

    // The index is the pellet number, and a pellet that missed leaves null in its slot. The span
    // views the volley's own array, so it must not outlive the volley.
    std::span<TargetModel* const> Hits() const { return hits_; }

    // A pellet whose line ends at the range, or at its first unclaimed target.
    Vector3 Cast(int pellet, Vector3 origin, Vector3 direction, float range, float width) {
        TargetModel* target = nullptr;
        Vector3 point;
        // Passing hits_ as the exclusions is what keeps targets distinct. Pellets are cast in
        // order from 0, so the centre pellet has first choice and the side pellets pass over what
        // it claimed.
        if (field_ != nullptr && field_->TryFirstHit(origin, direction, range, width, hits_, target, point)) {
            return Claim(pellet, target, point);
        }
        return origin + direction * range;
    }

    // A pellet along an endless line; a miss ends at missLength.
    Vector3 CastUnlimited(int pellet, Vector3 origin, Vector3 direction, float width, float missLength) {
        TargetModel* target = nullptr;
        Vector3 point;
        if (field_ != nullptr && field_->TryFirstHitUnlimited(origin, direction, width, hits_, target, point)) {
            return Claim(pellet, target, point);
        }
        return origin + direction * missLength;
    }

private:
    Vector3 Claim(int pellet, TargetModel* target, Vector3 point) {
        // Stored by pellet number rather than appended, because ShootSpread derives the damage
        // factor from the index.
        hits_[static_cast<std::size_t>(pellet)] = target;
        return point;
    }

    ITargetField* field_;
    std::array<TargetModel*, PelletCount> hits_{};
};

}  // namespace

// Straight mode casts endless lines; otherwise each pellet is aimed at a point at or beside the
// target and has a limited range.
void CompanionModel::AttackSpread(TargetModel* target, Vector3 origin, Vector3 targetPos, Vector3 dir) {
    if (_straightShooterMode) {
        const bool onCell = target != nullptr && target->CombatCell().IsValid();
        // A target on a formation cell waits for the fan to be ready, and until then no shot or
        // recoil happens. A target without a valid cell goes ahead.
        if (onCell && !FormationCellGeometry::SpreadFanReady()) return;
        AttackStraightSpread(target, origin, dir);
        return;
    }

    ShotArrayPool::Lease ends = ShotArrayPool::Rent(PelletCount);
    SpreadVolley volley(_field);
    const float spacing = WeaponShotVisualGeometry::SpreadPelletSpacing(Vector3::Distance(targetPos, origin));
    // At right angles to dir in the play plane, so the fallback aims lie across the line of fire.
    const Vector3 side{-dir.y, dir.x, 0};
    for (int i = 0; i < PelletCount; ++i) {
        TargetModel* cellTarget = nullptr;
        Vector3 aim;
        // The registry may supply an aim for this pellet. Failing that, pellet 0 aims at targetPos
        // itself and the other two one spacing to either side of it.
        if (!CombatCellTargetRegistry::TrySpreadAim(target, origin, dir, i, cellTarget, aim)) {
            aim = targetPos + side * (spacing * static_cast<float>(PelletSide(i)));
        }
        const float reach = Vector3::Distance(aim, origin);
        // An aim on top of the origin has no direction of its own, so the pellet takes the shot's.
        const Vector3 direction = reach > 0.001f ? (aim - origin) / reach : dir;
        // The cast reaches at least as far as the aim. With _range 5 and a side aim 5.2 away the
        // line is 5.2 long, so it doesn't stop short of its own aim point.
        ends.Points()[i] = volley.Cast(i, origin, direction, std::max(_range, reach), _lineWidth);
    }
    // Empty origins make ShootSpread start the visual and the recoil from Position.
    ShootSpread(ends.Points(), volley.Hits(), target, {});
}

void CompanionModel::AttackStraightSpread(TargetModel* target, Vector3 origin, Vector3 dir) {
    // A zero direction can't be normalized, so there is no shot.
    if (dir.SqrMagnitude() <= 0.0001f) return;
    dir = dir.Normalized();
    ShotArrayPool::Lease origins = ShotArrayPool::Rent(PelletCount);
    ShotArrayPool::Lease ends = ShotArrayPool::Rent(PelletCount);
    SpreadVolley volley(_field);
    const float width = StraightLineSearchWidth();
    // Affects just where a missing pellet's line ends; the search for targets has no length limit.
    const float missLength = std::max(_range, StageFieldTuning::AirShooterLineVisualFallback());
    for (int i = 0; i < PelletCount; ++i) {
        TargetModel* cellTarget = nullptr;
        Vector3 aim;
        // Goes toward the registry's aim if there is one, otherwise turns dir about the z axis by
        // the pellet's fixed angle.
        const Vector3 direction = CombatCellTargetRegistry::TrySpreadAim(target, origin, dir, i, cellTarget, aim)
                                      ? DirectionToward(origin, aim, 0.01f, dir)
                                      : engine::Quaternion::Euler(0, 0, ShotgunPelletAngle(i)) * dir;
        origins.Points()[i] = origin;
        ends.Points()[i] = volley.CastUnlimited(i, origin, direction, width, missLength);
    }
    ShootSpread(ends.Points(), volley.Hits(), target, origins.Points());
}

// Fires the fan straight up with no chosen target. The pellets are still cast against the field,
// so one that meets a target claims it and can damage it.
void CompanionModel::ShootStraightSpreadMiss() {
    if (!FormationCellGeometry::SpreadFanReady()) return;
    ShotArrayPool::Lease origins = ShotArrayPool::Rent(PelletCount);
    ShotArrayPool::Lease ends = ShotArrayPool::Rent(PelletCount);
    SpreadVolley volley(_field);
    const Vector3 origin = Position + WeaponShotVisualGeometry::ActorOriginLocalOffset;
    for (int i = 0; i < PelletCount; ++i) {
        Vector3 fan;
        // Leaving here drops the whole volley, not just this pellet: recoil and the Fired event
        // come from ShootSpread, which hasn't run yet.
        if (!FormationCellGeometry::TryResolveSpreadFan(origin, Vector3::Up(), PelletSide(i), fan)) return;
        const Vector3 direction = DirectionToward(origin, fan, 0.01f, Vector3::Up());
        origins.Points()[i] = origin;
        ends.Points()[i] = volley.CastUnlimited(i, origin, direction, StraightLineSearchWidth(),
                                                StageFieldTuning::AirShooterLineVisualFallback());
    }
    ShootSpread(ends.Points(), volley.Hits(), nullptr, origins.Points());
}

// Shared end of the spread attacks. ends and pelletHits are both indexed by pellet; origins may be
// empty.
void CompanionModel::ShootSpread(std::span<const Vector3> ends, std::span<TargetModel* const> pelletHits,
                                 TargetModel* liveTarget, std::span<const Vector3> origins) {
    if (ends.empty()) return;
    const Vector3 firstOrigin = origins.empty() ? Position : origins[0];
    AddRecoil(ends[0], firstOrigin);

    // Nobody is listening, so the claimed targets take their damage now. The index selects the
    // factor: power 50 gives 50 for slot 0 and 40 for slots 1 and 2, each then rolled.
    if (Fired.Empty()) {
        const BigNumber power = AttackPowerValue();
        for (std::size_t i = 0; i < pelletHits.size(); ++i) {
            TargetModel* hit = pelletHits[i];
            if (IsAlive(hit)) {
                hit->Damage(CombatDamage::Roll(power * PelletDamageFactor(static_cast<int>(i))));
            }
        }
        return;
    }

    ShotVisual shot = NewShotVisual(firstOrigin, ends[0], liveTarget);
    shot.radius = AreaEffectRadius();
    shot.chainTargets = ends;
    shot.chainOrigins = origins;
    shot.chainCount = std::min(static_cast<int>(ends.size()), PelletCount);
    // The consumer applies the pellet factors.
    shot.chainDamage = AttackPowerValue();
    shot.pathHitResolver = PathHitResolverCallback();
    shot.targetField = _field;
    if (IMultiCellTargetField* multiCell = MultiCellField()) {
        // Attack power is read when the pellet lands, not when it is fired, unlike chainDamage
        // above. The callback uses this and the field pointer, so both must still exist then.
        shot.indexedTargetImpact = [this, multiCell](int pellet, TargetModel& hit, Vector3 point) {
            // Another hit may have broken the target between firing and landing.
            if (hit.IsBroken()) return;
            const auto factor = static_cast<float>(PelletDamageFactor(pellet));
            multiCell->DamageCells(&hit, point, AttackPowerValue(), WeaponType::Spread, 0, 1, factor, factor);
        };
    }
    Fired.Raise(shot);
}

}  // namespace quorbit
