/*
 * Sets up a model from its Setup and supplies the live figures the attack code works with. The
 * constructor copies the weapon's stats, sizes the scratch buffers from the expected hits,
 * registers with the coordinator and places the model at its anchor. Attack power and interval are
 * worked out from those stored stats on each call, so growth takes effect without a rebuild, and
 * the turn speed follows from the interval.
 */
#include "actors/CompanionModel.h"

#include <algorithm>

#include "actors/AttackGrowth.h"
#include "actors/CompanionTargetCoordinator.h"
#include "core/data/UpgradeId.h"
#include "engine/math/Mathf.h"
#include "progression/AttackSpeedRules.h"
#include "progression/ContentCombatStats.h"
#include "progression/Skins.h"
#include "progression/Weapon.h"
#include "world/combat/CombatTuning.h"
#include "world/combat/CombatViewportScale.h"
#include "world/targets/IMultiCellTargetField.h"
#include "world/targets/ITargetField.h"
#include "world/targets/TargetModel.h"

namespace quorbit {
namespace {

// This floor applies to the weapon's base interval, before growth and skins: a weapon with an
// interval of 0 starts from 0.05 s.
constexpr float MinimumWeaponInterval = 0.05f;
// The turn speed rises from SlowAimTurnSpeed at SlowAimInterval to three times that at FastAimInterval.
constexpr float SlowAimTurnSpeed = 360;
constexpr float SlowAimInterval = 1.2f;
constexpr float FastAimInterval = 0.12f;

engine::Vector3 HomeOffset(const CompanionModel::Setup& setup) {
    engine::Vector3 offset = setup.baseOffset;
    // Only the sideways part is widened, and only for companions: an offset of 1.85 becomes
    // 2.3125.
    if (setup.wander) offset.x *= CompanionModel::CompanionHorizontalSpreadMultiplier;
    return offset;
}

}  // namespace

engine::Vector3 CompanionModel::DefaultFormationOffset(int slot) {
    // Slot 1 gives (-1.85, 0), slot 2 (1.85, -0.3) and slot 3 (1.85, -0.6). The lower bound of 0
    // keeps a slot below 1 from moving ahead of the player.
    return {slot == 1 ? -1.85f : 1.85f, -0.3f * static_cast<float>(std::max(0, slot - 1)), 0};
}

CompanionModel::CompanionModel(const Setup& setup)
    : _weaponAttack(setup.weapon.Attack()),
      _weaponInterval(std::max(MinimumWeaponInterval, setup.weapon.Interval())),
      _weaponMinimumInterval(setup.weapon.MinimumInterval()),
      _range(CombatTuning::AttackRange(setup.weapon)),
      _radius(CombatTuning::AreaRadius(setup.weapon)),
      _authoredAreaRadius(setup.weapon.ExplodeRadius()),
      _lineWidth(CombatTuning::LineWidth(setup.weapon)),
      _viewportVisualScale(CombatViewportScale::WorldScale()),
      _expectedHits(Weapon::ExpectedHitsOf(setup.weapon.Grade, setup.weapon.Type)),
      _type(setup.weapon.Type),
      _grade(setup.weapon.Grade),
      _target(setup.target),
      _field(setup.field),
      _multiCellField(dynamic_cast<IMultiCellTargetField*>(setup.field)),
      _anchor(setup.anchor),
      _formationMoveSpeed(setup.formationMoveSpeed),
      _baseOffset(HomeOffset(setup)),
      _phase(setup.phase),
      _wander(setup.wander),
      _straightShooterMode(setup.straightShooterMode),
      _cellAttackRangeMode(setup.cellAttackRangeMode),
      _omnidirectionalTargetingMode(setup.omnidirectionalTargetingMode),
      _allowTargetChase(setup.allowTargetChase),
      _unlimitedStraightTargetChase(setup.unlimitedStraightTargetChase),
      _companionCount(std::max(0, setup.companionCount)),
      _targetCoordinator(setup.targetCoordinator) {
    // The bound comes before the cast, since a negative count would turn into a huge unsigned
    // size.
    const auto scratchSize = static_cast<std::size_t>(std::max(1, _expectedHits));
    _targetCandidates.reserve(TargetCandidateLimit);
    _missileSplashTargets.reserve(scratchSize);
    // These two buffers are resized because they are written by index; the two above are filled
    // with push_back and need only capacity.
    _pierceVisualExcluded.resize(scratchSize);
    _ricochetTargets.resize(scratchSize);
    // The callback holds a plain pointer to this model. A shared one stored in the model's own
    // member would keep it alive forever, so whoever runs a copy must hold the shooter.
    _pathHitResolver = [this](engine::Vector3 from, engine::Vector3 dir, float length, float radius,
                              TargetModel* excluded, TargetModel*& target, engine::Vector3& point) {
        return TryProjectilePathHitAlong(from, dir, length, radius, excluded, target, point);
    };
    // The coordinator receives the pointer while construction is still running: Position is not
    // placed yet and shared_from_this does not work until make_shared has finished.
    if (_targetCoordinator != nullptr) _targetCoordinator->Register(this);
    Position = _anchor ? _anchor() + _baseOffset : _baseOffset;
    DebugFireOrigin = Position;
    // The first laser lock points up.
    DebugFireTarget = Position + engine::Vector3::Up();
}

bool CompanionModel::IsAlive(const TargetModel* target) { return target != nullptr && !target->IsBroken(); }

float CompanionModel::AttackInterval() const {
    return AttackSpeedRules::Interval(_weaponInterval, _weaponMinimumInterval,
                                      ContentCombatStats::GrowthMultiplier(UpgradeId::Speed),
                                      Skins::AttackSpeedMultiplier());
}

BigNumber CompanionModel::AttackPowerValue() const { return AttackGrowth::Apply(_weaponAttack); }

float CompanionModel::AimTurnSpeed() const {
    // The bounds are given in falling order, so a shorter interval yields a higher value: 1.2 s
    // gives 0, 0.12 s gives 1, and 0.66 s gives 0.5, which makes 720 degrees per second.
    const float quickness = engine::Mathf::InverseLerp(SlowAimInterval, FastAimInterval, AttackInterval());
    return SlowAimTurnSpeed + 2 * SlowAimTurnSpeed * quickness;
}

}  // namespace quorbit
