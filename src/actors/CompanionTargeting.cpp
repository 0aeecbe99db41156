// How a model chooses its target each tick: the player's weapon follows the field, companions support it
// by score and keep a target until another is clearly nearer, and straight mode picks a lane.

#include <algorithm>
#include <cmath>
#include <limits>

#include "actors/CompanionModel.h"
#include "actors/CompanionTargetCoordinator.h"
#include "world/combat/CombatTuning.h"
#include "world/config/StageFieldTuning.h"
#include "world/formations/FormationCellGeometry.h"
#include "world/targets/ITargetField.h"
#include "world/targets/TargetModel.h"

namespace quorbit {
namespace {

// Lower scores win. One second of kill time costs 1.5, as much as 6 units sideways (6 × 0.25) or
// 10 units beyond range (10 × 0.15).
constexpr float KillTimeWeight = 1.5f;
constexpr float LateralDistanceWeight = 0.25f;
constexpr float BeyondRangeWeight = 0.15f;
// Small on purpose of the scale: 0.08 equals 0.32 units sideways, so the preferred target wins
// near ties only.
constexpr float PreferredTargetBonus = 0.08f;
// Kill times are compared within a factor of 100 either way of one interval, and never above MaxKillSeconds.
constexpr double MaxKillExponent = 2;
// Caps the kill-time part of a score at 9 (1.5 × 6), so among very tough targets the other terms
// decide.
constexpr float MaxKillSeconds = 6;

}  // namespace

// Remembers the target through a weak reference, which does not keep it alive; null clears the
// memory. The argument comes back so that callers can store and return in one step.
TargetModel* CompanionModel::KeepSticky(TargetModel* target) {
    _stickyTarget = target != nullptr ? target->weak_from_this() : std::weak_ptr<TargetModel>();
    return target;
}

// Needs a non-null target. Its aim point replaces the default hit point that
// ResolveStraightLineTarget sets first.
TargetModel* CompanionModel::KeepStraightTarget(TargetModel* target) {
    _straightHitPoint = target->AimPosition();
    return KeepSticky(target);
}

TargetModel* CompanionModel::ResolveTarget() {
    if (_straightShooterMode) return ResolveStraightLineTarget();
    TargetModel* fieldTarget = FieldTarget();
    // The condition groups as (not cell mode, or within range), so the player's weapon takes the
    // field's target without a range test outside cell mode.
    if (!IsCompanion()) return !_cellAttackRangeMode || IsWithinSearchRange(fieldTarget) ? fieldTarget : nullptr;
    if (_omnidirectionalTargetingMode) return BestSupportTarget(fieldTarget);
    // Null is passed because the field target is already known to be dead or absent, which leaves
    // no fallback to prefer.
    TargetModel* candidate = IsAlive(fieldTarget) ? fieldTarget : BestSupportTarget(nullptr);
    // A candidate that loses to the sticky target is dropped. Otherwise it replaces the sticky one
    // even when null, so the line below may return null.
    if (!CanKeepStickyTarget(candidate)) KeepSticky(candidate);
    return StickyTarget();
}

bool CompanionModel::IsWithinSearchRange(const TargetModel* target) const {
    if (_cellAttackRangeMode) return CombatTuning::InCellRange(Position, target, CombatTuning::ContentCombatRangeCells);
    return CombatTuning::WithinSearchRange(Position, target, _range);
}

// The order of the tests ranks the modes: cell range overrides omnidirectional, which overrides
// straight. Only the last line uses _range.
bool CompanionModel::IsInRange(const TargetModel* target) const {
    if (_cellAttackRangeMode) return CombatTuning::InCellRange(Position, target, CombatTuning::ContentCombatRangeCells);
    if (_omnidirectionalTargetingMode) return IsAlive(target);
    if (_straightShooterMode) return CanEngageStraightTarget(target);
    return CombatTuning::InAttackRange(Position, target, _range);
}

float CompanionModel::StraightLineSearchWidth() const {
    const float width = std::max(_lineWidth, StageFieldTuning::AirShooterLineWidth());
    return IsCompanion() ? width * StageFieldTuning::AirShooterCompanionLineWidthMultiplier() : width;
}

float CompanionModel::StraightLineAlignmentHalfWidth() const {
    const float width = StraightLineSearchWidth();
    // A laser takes the search width unhalved: with a width of 2 it accepts targets up to 2 to
    // either side, other weapons up to 1.
    return _type == WeaponType::Laser ? width : width * 0.5f;
}

float CompanionModel::CompanionEngageRange() const {
    return _companionCount < 2 ? SingleCompanionEngageRange : MultiCompanionEngageRange;
}

bool CompanionModel::CanEngageStraightTarget(const TargetModel* target) const {
    if (!IsAlive(target) || target->AimPosition().y <= Position.y) return false;
    // The player's weapon engages anything alive above it, however far to the side; only
    // companions must line up.
    return !IsCompanion() || std::fabs(target->AimPosition().x - Position.x) <= StraightLineAlignmentHalfWidth();
}

bool CompanionModel::IsStraightTargetAligned(const TargetModel* target) const {
    if (!IsAlive(target) || target->AimPosition().y <= Position.y) return false;
    const float targetX = target->AimPosition().x;
    float sharedX = 0;
    // Sharing a formation column counts as aligned even outside the half width. Only the yes or no
    // matters here, so sharedX is dropped.
    return std::fabs(targetX - Position.x) <= StraightLineAlignmentHalfWidth() ||
           FormationCellGeometry::TryResolveSharedColumnTargetX(Position.x, targetX, sharedX);
}

// Tries, in order, the first hit in the lane, the nearest target in the same column, then a
// fallback that differs for companions and the player. Each way out also updates the sticky
// target, and _straightHitPoint is set even when nothing is found.
TargetModel* CompanionModel::ResolveStraightLineTarget() {
    const engine::Vector3 up = engine::Vector3::Up();
    _straightHitPoint = Position + up * _range;
    TargetModel* laneTarget = nullptr;
    engine::Vector3 hitPoint;
    if (_field != nullptr &&
        _field->TryFirstHitUnlimited(Position, up, StraightLineSearchWidth(), {}, laneTarget, hitPoint) &&
        laneTarget != nullptr) {
        // The shot ends where the lane meets the target, not at its aim point as in the later
        // branches.
        _straightHitPoint = hitPoint;
        return KeepSticky(laneTarget);
    }
    if (TargetModel* columnTarget = BestSameColumnTarget()) return KeepStraightTarget(columnTarget);

    TargetModel* fieldTarget = FieldTarget();
    if (IsCompanion()) {
        TargetModel* sticky = StickyTarget();
        // While the decision time runs, a living sticky target spares a new search. One that is
        // out of line is kept only without a coordinator or when its assigned count is 0.
        if (_supportTargetDecisionRemaining > 0 && IsAlive(sticky) &&
            (IsStraightTargetAligned(sticky) || _targetCoordinator == nullptr ||
             _targetCoordinator->AssignedCount(sticky) == 0)) {
            return KeepStraightTarget(sticky);
        }
        // A support target that fails here would fail any narrower search too.
        TargetModel* support = BestSupportTarget(fieldTarget);
        if (!IsAlive(support)) return KeepSticky(nullptr);
        // The wait restarts only after a target was found; a failed search leaves the timer as it
        // is.
        _supportTargetDecisionRemaining = SupportTargetDecisionInterval;
        return KeepStraightTarget(support);
    }

    if (!IsAlive(fieldTarget)) return KeepSticky(nullptr);
    const float above = fieldTarget->AimPosition().y - Position.y;
    if (above <= 0) return KeepSticky(nullptr);
    // The shot stays vertical even if the target stands aside: with a range of 5 and a target 8
    // above, it ends 8 straight up; with one 3 above, it ends at 5.
    _straightHitPoint = Position + up * std::max(above, _range);
    return KeepSticky(fieldTarget);
}

TargetModel* CompanionModel::BestSameColumnTarget() {
    float minX = 0;
    float maxX = 0;
    if (_field == nullptr || !FormationCellGeometry::TryResolveColumnBounds(Position.x, minX, maxX)) return nullptr;
    return _field->NearestForwardInBand(Position, minX, maxX);
}

TargetModel* CompanionModel::BestSupportTarget(TargetModel* preferred) {
    _targetCandidates.clear();
    if (_field != nullptr && _omnidirectionalTargetingMode) {
        // Omnidirectional mode takes the nearest living target without scoring or a range limit;
        // preferred matters only if there is none.
        TargetModel* nearest = _field->Nearest(Position);
        if (IsAlive(nearest)) return nearest;
    } else if (_field != nullptr) {
        TargetModel* best = nullptr;
        float bestScore = std::numeric_limits<float>::infinity();
        const float searchRange = CombatTuning::SearchRange(_range);
        while (static_cast<int>(_targetCandidates.size()) < TargetCandidateLimit) {
            // The list of candidates seen so far is the exclusion list, so each call yields the
            // next one.
            TargetModel* candidate = _field->Nearest(Position, _targetCandidates, searchRange);
            if (!IsAlive(candidate)) break;
            // Must come before the height test: a skipped candidate left off the list would be
            // found again and the loop would not advance. Skipped ones therefore count towards the
            // limit too.
            _targetCandidates.push_back(candidate);
            // Support goes ahead of the cat, never level with or behind it.
            if (candidate->AimPosition().y <= Position.y) continue;
            const float score = SupportTargetScore(*candidate, preferred);
            // The strict comparison keeps the earlier candidate when scores are equal.
            if (score < bestScore) {
                best = candidate;
                bestScore = score;
            }
        }
        if (best != nullptr) return best;
    }
    // The fallback is checked for life only, not for range or for being ahead.
    return IsAlive(preferred) ? preferred : nullptr;
}

float CompanionModel::SupportTargetScore(const TargetModel& target, const TargetModel* preferred) const {
    const engine::Vector3 aim = target.AimPosition();
    // Example: 2 seconds to kill, 4 units aside and 5 beyond range give 3 + 1 + 0.75 = 4.75 before
    // the adjustments below.
    float score = KillTimeWeight * EstimatedKillSeconds(&target) +
                  LateralDistanceWeight * std::fabs(aim.x - Position.x) +
                  BeyondRangeWeight * std::max(0.f, aim.y - Position.y - _range);
    // Each companion already assigned raises the score, which spreads the group over several
    // targets.
    if (_targetCoordinator != nullptr)
        score += TargetAssignmentPenalty * float(_targetCoordinator->AssignedCount(&target));
    // Favours targets on the side of the anchor where this companion has its own place.
    if (SideOf(aim.x - AnchorPosition().x) == SideOf(_baseOffset.x)) score -= HomeSidePreference;
    if (&target == preferred) score -= PreferredTargetBonus;
    return score;
}

float CompanionModel::EstimatedKillSeconds(const TargetModel* target) const {
    // Zero removes kill time from the score; for power it also avoids dividing by a zero mantissa
    // below.
    if (target == nullptr || target->Hp().IsZero()) return 0;
    const BigNumber power = AttackPowerValue();
    if (power.IsZero()) return 0;
    const BigNumber& hp = target->Hp();
    // Works on logarithms because the plain numbers may not fit a double. Health 5e12 against
    // power 2e11 gives log10(2.5) + 1, about 1.4, so 25 hits; at 0.2 seconds each that is 5
    // seconds.
    const double exponent = std::log10(hp.Mantissa() / power.Mantissa()) + double(hp.Exponent() - power.Exponent());
    const double seconds = AttackInterval() * std::pow(10.0, std::clamp(exponent, -MaxKillExponent, MaxKillExponent));
    return std::clamp(static_cast<float>(seconds), 0.f, MaxKillSeconds);
}

bool CompanionModel::CanKeepStickyTarget(const TargetModel* candidate) const {
    const TargetModel* sticky = StickyTarget();
    if (!IsAlive(sticky)) return false;
    // Without a rival, or when the rival is the sticky target itself, range alone decides and no
    // distances are compared.
    if (candidate == nullptr || candidate == sticky) return IsWithinSearchRange(sticky);
    if (!IsWithinSearchRange(sticky)) return false;
    const float stickyDistance = engine::Vector3::Distance(sticky->AimPosition(), Position);
    const float candidateDistance = engine::Vector3::Distance(candidate->AimPosition(), Position);
    return stickyDistance <= std::max(0.f, candidateDistance - TargetSwitchSlack) / TargetSwitchBias;
}

}  // namespace quorbit
