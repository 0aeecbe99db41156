/*
 * Runs one boss fight by joining a target model, which holds the health, with a cell hit shape,
 * which finds the parts a weapon touches. Begin opens the fight, and Tick moves the clock and,
 * given a motion controller, the boss. The Hit methods collect parts into one shared list and turn
 * them into damage. A break comes back through the target's Broken event and ends the fight, and
 * each state change passes through SetState.
 */
#include "modes/weeklyboss/WeeklyBossBattleRuntime.h"

#include <algorithm>
#include <stdexcept>

#include "core/data/EnumNames.h"
#include "engine/text/Format.h"
#include "modes/weeklyboss/WeeklyBossFootprintCatalog.h"

namespace quorbit {

namespace {

// Storage reserved up front to spare reallocations during the fight; the vector itself can grow
// past it.
constexpr std::size_t HitCapacity = 25;
constexpr float BattleSeconds = static_cast<float>(WeeklyBossRules::BattleDurationSeconds);

std::shared_ptr<CellMaskCombatHitShape> HitShapeFor(WeeklyBossTowerDay day, engine::Vector3 center,
                                                    engine::Vector2 cellSize) {
    return std::make_shared<CellMaskCombatHitShape>(WeeklyBossFootprintCatalog::For(day), center.XY(), cellSize,
                                                    WeeklyBossFootprintCatalog::HitRadiusScales(day),
                                                    WeeklyBossFootprintCatalog::RicochetImpactAnchorInset(day),
                                                    WeeklyBossFootprintCatalog::HitEnvelopeRadiusScale(day), true);
}

// The day, once the arguments have passed their checks, in the order they are made.
WeeklyBossTowerDay Validated(WeeklyBossTowerDay day, int floor, const BigNumber& maxHp, engine::Vector2 cellSize) {
    if (floor <= 0) throw std::out_of_range("floor");
    if (maxHp.IsZero()) throw std::invalid_argument("Weekly boss HP must be greater than zero.");
    // Written as negated comparisons so that a NaN size is refused as well; a plain test for ≤ 0
    // would let it through.
    if (!(cellSize.x > 0) || !(cellSize.y > 0))
        throw std::out_of_range("Weekly boss cell size must be greater than zero.");
    if (!WeeklyBossFootprintCatalog::IsValid(day))
        throw std::logic_error(engine::Format("Weekly boss footprint for {0} is invalid.", EnumName(day)));
    return day;
}

}  // namespace

// Members are initialised in declaration order, and day_ is declared before floor_ and target_, so
// Validated throws on bad arguments before the target is built.
WeeklyBossBattleRuntime::WeeklyBossBattleRuntime(WeeklyBossTowerDay day, int floor, const BigNumber& maxHp,
                                                 engine::Vector3 center, engine::Vector2 cellSize, float hitRadius)
    : day_(Validated(day, floor, maxHp, cellSize)),
      floor_(floor),
      target_(std::make_shared<TargetModel>(maxHp, center, BigNumber{}, std::string{}, hitRadius, 0, true)) {
    hits_.reserve(HitCapacity);
    hitShape_ = HitShapeFor(day, center, cellSize);
    // The handler holds this, while the target is shared and may outlive the battle, so Dispose
    // must remove it. A break outside Running leaves the state alone.
    brokenConnection_ = target_->Broken.Add([this](TargetModel&) {
        if (state_ == WeeklyBossBattleState::Running) SetState(WeeklyBossBattleState::Cleared);
    });
}

WeeklyBossBattleRuntime::~WeeklyBossBattleRuntime() { Dispose(); }

void WeeklyBossBattleRuntime::Dispose() {
    // The destructor calls Dispose too, so the flag keeps the handler from being removed twice
    // after an explicit call.
    if (disposed_) return;
    disposed_ = true;
    target_->Broken.Remove(brokenConnection_);
}

void WeeklyBossBattleRuntime::ThrowIfDisposed() const {
    if (disposed_) throw std::logic_error("WeeklyBossBattleRuntime is disposed.");
}

void WeeklyBossBattleRuntime::SetState(WeeklyBossBattleState state) {
    // Setting the current state again raises nothing, so listeners hear only real changes.
    if (state == state_) return;
    state_ = state;
    StateChanged.Raise(state);
}

float WeeklyBossBattleRuntime::RemainingSeconds() const { return std::max(0.0f, BattleSeconds - elapsedSeconds_); }

void WeeklyBossBattleRuntime::Register(TargetFieldCore& field, TargetView* view, bool selectable) {
    ThrowIfDisposed();
    field.Add(target_, view, selectable);
    field.SetHitShape(target_.get(), hitShape_);
    field.RebuildGrid();
}

void WeeklyBossBattleRuntime::Begin() {
    ThrowIfDisposed();
    if (state_ == WeeklyBossBattleState::Ready) SetState(WeeklyBossBattleState::Running);
}

void WeeklyBossBattleRuntime::Abandon() {
    ThrowIfDisposed();
    if (!IsFinished(state_)) SetState(WeeklyBossBattleState::Abandoned);
}

void WeeklyBossBattleRuntime::Tick(float deltaTime) {
    ThrowIfDisposed();
    // The negated comparison also rejects a NaN step, which would otherwise stay in the clock and
    // keep the battle from ever timing out.
    if (!(deltaTime > 0) || state_ != WeeklyBossBattleState::Running) return;
    // Catches a boss that broke before Begin, when the Broken handler ignored it because the
    // battle was not yet Running.
    if (target_->IsBroken()) {
        SetState(WeeklyBossBattleState::Cleared);
        return;
    }
    // Capped at the battle's length: at 119.99 seconds a step of 0.05 gives exactly 120, and the
    // timeout follows in the same call.
    elapsedSeconds_ = std::min(elapsedSeconds_ + deltaTime, BattleSeconds);
    if (elapsedSeconds_ >= BattleSeconds) SetState(WeeklyBossBattleState::TimedOut);
}

void WeeklyBossBattleRuntime::Tick(float deltaTime, WeeklyBossMotionController& motion) {
    ThrowIfDisposed();
    // Checked before the clock moves, so a motion of the wrong day leaves the battle untouched.
    if (motion.Day() != day_)
        throw std::invalid_argument(engine::Format("Weekly boss motion day {0} does not match battle day {1}.",
                                                   EnumName(motion.Day()), EnumName(day_)));
    Tick(deltaTime);
    // The clock step may just have ended the battle; the motion is then not advanced and the boss
    // stays where it is.
    if (state_ != WeeklyBossBattleState::Running) return;
    const WeeklyBossMotionFrame& frame = motion.Tick(deltaTime);
    // The boss still stands at the constructor's centre here. Sweeping from there to the path's
    // first point would test hits along a way the boss never travelled, so the first frame jumps.
    if (!motionInitialized_) {
        Teleport(frame.Center);
        hitShape_->SetPartOffsets(frame.PartOffsets, true);
        motionInitialized_ = true;
        return;
    }
    MoveTo(frame.Center);
    hitShape_->SetPartOffsets(frame.PartOffsets, false);
}

void WeeklyBossBattleRuntime::Teleport(engine::Vector3 center) {
    ThrowIfDisposed();
    target_->SetPosition(center);
    target_->ClearVisualPosition();
    hitShape_->Teleport(center.XY());
}

void WeeklyBossBattleRuntime::MoveTo(engine::Vector3 center) {
    ThrowIfDisposed();
    // Read before the move, as it gives both the distance to travel and the start of the shape's
    // sweep. The end of the sweep is read back from the target, so the shape follows where the
    // target really is.
    const engine::Vector3 previous = target_->AimPosition();
    target_->MoveWithCollisionSweep(center - previous);
    hitShape_->Synchronize(previous.XY(), target_->AimPosition().XY());
}

WeeklyBossHitResult WeeklyBossBattleRuntime::HitSegment(engine::Vector2 from, engine::Vector2 to,
                                                        float projectileRadius, const BigNumber& baseDamage,
                                                        WeaponType weaponType, int maxHits) {
    ThrowIfDisposed();
    int count = hitShape_->CollectSegmentHits(from, to, projectileRadius, hits_);
    // Limits the damage, not the list: hits_ keeps all the parts the query found, and LastHits
    // shows them.
    if (maxHits > 0) count = std::min(count, maxHits);
    return ApplyCellHits(count, baseDamage, weaponType);
}

WeeklyBossHitResult WeeklyBossBattleRuntime::HitCircle(engine::Vector2 center, float radius,
                                                       const BigNumber& baseDamage, WeaponType weaponType) {
    ThrowIfDisposed();
    return ApplyCellHits(hitShape_->CollectCircleHits(center, radius, hits_), baseDamage, weaponType);
}

WeeklyBossHitResult WeeklyBossBattleRuntime::HitArea(const engine::Rect& worldArea, const BigNumber& baseDamage,
                                                     WeaponType weaponType) {
    ThrowIfDisposed();
    return ApplyCellHits(hitShape_->CollectAreaHits(worldArea, hits_), baseDamage, weaponType);
}

bool WeeklyBossBattleRuntime::CanDamage(const BigNumber& baseDamage, int hitCount) const {
    return state_ == WeeklyBossBattleState::Running && !target_->IsBroken() && !baseDamage.IsZero() && hitCount > 0;
}

WeeklyBossHitResult WeeklyBossBattleRuntime::ApplyCellHits(int hitCount, const BigNumber& baseDamage,
                                                           WeaponType weaponType) {
    // Returns before the last damage point is cleared, so a hit that deals nothing leaves the
    // earlier point in place.
    if (!CanDamage(baseDamage, hitCount)) return {};
    const BigNumber perCell = WeeklyBossRules::PerCellDamage(baseDamage, weaponType, day_);
    hasLastDamagePoint_ = false;
    WeeklyBossHitResult result{0, perCell, {}};
    if (weaponType == WeaponType::Pierce) {
        // A piercing shot spends itself cell by cell: cells past the break take nothing.
        const int cells = std::min(hitCount, static_cast<int>(hits_.size()));
        // Damage can break the boss inside the loop, so the test is repeated before each cell. If
        // Damage takes off the full amount, 25 health against five cells of 10 ends after the
        // third: CellHits is 3 and TotalDamage 30, overshoot included. The last damage point is
        // that third cell.
        for (int i = 0; i < cells && !target_->IsBroken(); ++i) {
            lastDamagePoint_ = hits_[static_cast<std::size_t>(i)].Point;
            hasLastDamagePoint_ = true;
            target_->Damage(perCell);
            result.TotalDamage = result.TotalDamage + perCell;
            ++result.CellHits;
        }
        return result;
    }
    // The hit is dealt as a whole, so its point is the first one in the list, unlike a piercing
    // shot, which keeps the last cell it damaged.
    if (!hits_.empty()) {
        lastDamagePoint_ = hits_.front().Point;
        hasLastDamagePoint_ = true;
    }
    // One damage event, so the damage number shows the whole hit.
    result.CellHits = hitCount;
    // Three cells at 10 each become a single Damage call of 30, with no stop at the break.
    result.TotalDamage = perCell * static_cast<double>(hitCount);
    target_->Damage(result.TotalDamage);
    return result;
}

WeeklyBossHitResult WeeklyBossBattleRuntime::HitCellRange(engine::Vector2 center, int rangeCells,
                                                          const BigNumber& baseDamage, WeaponType weaponType,
                                                          int maxHits, float primaryMultiplier,
                                                          float splashMultiplier) {
    ThrowIfDisposed();
    // A negative range counts as 0. The part limit goes into the query itself, so the count is
    // already limited when it comes back.
    const int count = hitShape_->CollectCellRangeHits(center, std::max(rangeCells, 0), maxHits, hits_);
    if (!CanDamage(baseDamage, count)) return {};
    // The multiplier is applied to the base before the weapon and day rules, so both amounts pass
    // through the same rules.
    const BigNumber primary = WeeklyBossRules::PerCellDamage(baseDamage * primaryMultiplier, weaponType, day_);
    const BigNumber splash = WeeklyBossRules::PerCellDamage(baseDamage * splashMultiplier, weaponType, day_);
    WeeklyBossHitResult result{count, primary, {}};
    for (int i = 0; i < count && !target_->IsBroken(); ++i) {
        // Index 0 is the part nearest the centre. Where the weapon rules change nothing, base 10
        // with multipliers 1 and 0.5 over three parts deals 10, 5 and 5, a total of 20, unless a
        // break ends the loop sooner.
        const BigNumber& amount = i == 0 ? primary : splash;
        target_->Damage(amount);
        result.TotalDamage = result.TotalDamage + amount;
    }
    return result;
}

}  // namespace quorbit
