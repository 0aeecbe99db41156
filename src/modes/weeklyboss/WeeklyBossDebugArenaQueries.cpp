// The arena's target queries: the plain ones go to the target core, which holds only the boss; the
// damaging ones that know cells go to the battle, so every hit is counted per cell.
#include <algorithm>
#include <cmath>

#include "modes/weeklyboss/WeeklyBossDebugArena.h"

namespace quorbit {

using engine::Vector3;

namespace {

// Length below which a direction counts as zero, which avoids normalising a vector with almost no
// length.
constexpr float MinimumDirectionLength = 0.00001f;
// Direction returns a vector of squared length 1 or 0, so any limit well between the two tells a
// usable direction from none.
constexpr float MinimumSquaredDirection = 0.0001f;

// The unit direction, zero when it is too short to have one.
Vector3 Direction(Vector3 dir) { return dir.Magnitude() > MinimumDirectionLength ? dir.Normalized() : Vector3::Zero(); }

}  // namespace

TargetModel* WeeklyBossDebugArena::Nearest(Vector3 origin) { return targets_.Nearest(origin); }

TargetModel* WeeklyBossDebugArena::Nearest(Vector3 origin, TargetExclusions excluded, float maxDistance) {
    return targets_.Nearest(origin, excluded, maxDistance);
}

TargetModel* WeeklyBossDebugArena::NearestInCellRange(Vector3 origin, TargetExclusions excluded, float rangeCells) {
    return targets_.NearestInCellRange(origin, excluded, rangeCells);
}

TargetModel* WeeklyBossDebugArena::NearestForwardInBand(Vector3 origin, float minX, float maxX) {
    return targets_.NearestForwardInBand(origin, minX, maxX);
}

bool WeeklyBossDebugArena::TryFirstHit(Vector3 from, Vector3 dir, float length, float width, TargetExclusions excluded,
                                       TargetModel*& target, Vector3& point) {
    return targets_.TryFirstHit(from, dir, length, width, excluded, target, point);
}

bool WeeklyBossDebugArena::TryFirstHitUnlimited(Vector3 from, Vector3 dir, float width, TargetExclusions excluded,
                                                TargetModel*& target, Vector3& point) {
    return targets_.TryFirstHitUnlimited(from, dir, width, excluded, target, point);
}

TargetModel* WeeklyBossDebugArena::RandomTarget() { return targets_.RandomTarget(); }

void WeeklyBossDebugArena::Area(Vector3 center, float radius, const BigNumber& amount) {
    targets_.Area(center, radius, amount);
}

void WeeklyBossDebugArena::DamageAll(const BigNumber& amount) { targets_.DamageAll(amount); }

// The range is rounded up to whole cells, so 1.2 reaches as far as 2. Both multipliers are 1,
// which gives the primary cell and the splash cells the same damage, and the hit limit is passed
// as 0.
void WeeklyBossDebugArena::AreaInCellRange(Vector3 center, float rangeCells, const BigNumber& amount) {
    if (!battle_) return;
    battle_->HitCellRange(center.XY(), static_cast<int>(std::ceil(rangeCells)), amount, WeaponType::Explode, 0, 1, 1);
}

// Turns the ray into a segment, lets the battle damage the cells along it, then reports the hit
// points to the caller. Nothing happens without a battle or with a direction too short to
// normalise.
void WeeklyBossDebugArena::Line(Vector3 from, Vector3 dir, float length, float width, const BigNumber& amount,
                                int maxHits, const LineHitCallback& onHit) {
    // Written as a negated comparison so that a NaN length is rejected along with zero and
    // negative ones.
    if (!battle_ || !(length > 0)) return;
    const Vector3 unit = Direction(dir);
    if (unit.SqrMagnitude() <= MinimumSquaredDirection) return;
    const Vector3 to = from + unit * length;
    const WeeklyBossHitResult hit = battle_->HitSegment(from.XY(), to.XY(), width, amount, WeaponType::Laser, maxHits);
    if (!hit.Applied() || !onHit) return;
    // These are the points recorded by the HitSegment call above, so no other hit may come between
    // the two.
    const auto hits = battle_->LastHits();
    // A positive maxHits also caps the callbacks: with 5 recorded hits, a limit of 3 reports 3,
    // while 0 or less reports all 5.
    const std::size_t count = maxHits > 0 ? std::min(hits.size(), static_cast<std::size_t>(maxHits)) : hits.size();
    for (std::size_t i = 0; i < count; ++i) onHit(Vector3(hits[i].Point));
}

// Same checks and segment as Line, but it reports no points and goes through DamageSegment, so a
// broken boss is skipped before the battle is asked.
void WeeklyBossDebugArena::Pierce(Vector3 from, Vector3 dir, float length, float width, const BigNumber& amount,
                                  int maxHits) {
    if (!battle_ || !(length > 0)) return;
    const Vector3 unit = Direction(dir);
    if (unit.SqrMagnitude() <= MinimumSquaredDirection) return;
    DamageSegment(&battle_->Target(), from, from + unit * length, width, amount, WeaponType::Pierce, maxHits);
}

// The shared gate of the cell queries below: the battle must exist, its target must be unbroken,
// and the pointer must be that very target. nullMeansBoss lets a caller that has no particular
// target still mean the boss.
bool WeeklyBossDebugArena::IsLiveBoss(const TargetModel* target, bool nullMeansBoss) const {
    if (!battle_ || battle_->Target().IsBroken()) return false;
    return target == &battle_->Target() || (nullMeansBoss && target == nullptr);
}

// The point is zero when the target is not the live boss. Otherwise it is the hit shape's closest
// point to the origin, and the result tells whether that point belongs to a part.
bool WeeklyBossDebugArena::TryResolveAimPoint(const TargetModel* target, Vector3 origin, Vector3& point) {
    point = Vector3::Zero();
    if (!IsLiveBoss(target, false)) return false;
    // Stays negative unless ClosestPoint reports a part, which is what the return value tests.
    int part = -1;
    point = Vector3(battle_->HitShape().ClosestPoint(origin.XY(), part));
    return part >= 0;
}

// A null, foreign or broken target gives a chain of 0, and the caller's points are left as they
// were.
int WeeklyBossDebugArena::BuildRicochetCellChain(const TargetModel* target, Vector3 origin, std::span<Vector3> points,
                                                 int maxHits) {
    if (!IsLiveBoss(target, false)) return 0;
    return battle_->HitShape().BuildNearestCellChain(origin.XY(), points, maxHits);
}

// Needs the boss itself as target; null does nothing here, unlike in DamageSegment.
void WeeklyBossDebugArena::DamageCells(const TargetModel* target, Vector3 impactPoint, const BigNumber& damage,
                                       WeaponType weaponType, int rangeCells, int maxHits, float primaryMultiplier,
                                       float splashMultiplier) {
    if (!IsLiveBoss(target, false)) return;
    battle_->HitCellRange(impactPoint.XY(), rangeCells, damage, weaponType, maxHits, primaryMultiplier,
                          splashMultiplier);
}

// A null target stands for the boss, since a segment can be tested against its cells without one
// being named. Any other target that is not the live boss is ignored.
void WeeklyBossDebugArena::DamageSegment(const TargetModel* target, Vector3 from, Vector3 to, float radius,
                                         const BigNumber& damage, WeaponType weaponType, int maxHits) {
    if (!IsLiveBoss(target, true)) return;
    battle_->HitSegment(from.XY(), to.XY(), radius, damage, weaponType, maxHits);
}

}  // namespace quorbit
