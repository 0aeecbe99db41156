#pragma once
// One weekly boss battle: the boss as one target whose hit shape has a part per occupied cell of the day's
// footprint, the battle's state machine (Ready → Running → Cleared or TimedOut; Abandoned from either of
// the first two), the 120-second clock, the boss's motion along the motion controller's frames, and weapon
// hits turned into per-cell damage with the day's favoured-weapon bonus. Hits deal damage and the clock
// runs only while Running. Every state change sets State first and then raises StateChanged, inside the
// call that made it. After Dispose every operation but the readers throws std::logic_error naming
// WeeklyBossBattleRuntime. Main thread only.

#include <memory>
#include <span>
#include <vector>

#include "core/data/WeaponType.h"
#include "core/numbers/BigNumber.h"
#include "engine/core/Event.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "modes/weeklyboss/WeeklyBossBattleState.h"
#include "modes/weeklyboss/WeeklyBossHitResult.h"
#include "modes/weeklyboss/WeeklyBossMotionController.h"
#include "modes/weeklyboss/WeeklyBossRules.h"
#include "presentation/TargetView.h"
#include "world/combat/CellMaskCombatHitShape.h"
#include "world/combat/CombatHit.h"
#include "world/targets/TargetFieldCore.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

class WeeklyBossBattleRuntime {
public:
    engine::Event<WeeklyBossBattleState> StateChanged;

    // The boss stands at center with cellSize world units per cell. Throws std::out_of_range("floor") for a
    // floor ≤ 0, std::invalid_argument for a zero maxHp, std::out_of_range for a cell size component ≤ 0,
    // std::logic_error when the day's footprint is not valid, and the footprint catalogue's error for a day
    // outside the week.
    WeeklyBossBattleRuntime(WeeklyBossTowerDay day, int floor, const BigNumber& maxHp, engine::Vector3 center,
                            engine::Vector2 cellSize, float hitRadius);
    ~WeeklyBossBattleRuntime();
    WeeklyBossBattleRuntime(const WeeklyBossBattleRuntime&) = delete;
    WeeklyBossBattleRuntime& operator=(const WeeklyBossBattleRuntime&) = delete;

    // Adds the boss to the field with its hit shape and rebuilds the field's spatial grid.
    void Register(TargetFieldCore& field, TargetView* view, bool selectable);
    // Ready → Running; any other state stays.
    void Begin();
    // Counts the clock; a broken boss clears the battle before the clock moves, so a break wins over a
    // timeout in the same frame. Nothing for deltaTime ≤ 0 or outside Running.
    void Tick(float deltaTime);
    // Tick, then, while still Running, the motion's next frame: the first one jumps there, later ones sweep.
    // Throws std::invalid_argument when the motion belongs to another day.
    void Tick(float deltaTime, WeeklyBossMotionController& motion);
    // Boss and hit shape jump there.
    void Teleport(engine::Vector3 center);
    // Boss and hit shape move there with a sweep, so this frame's hits are tested along the path.
    void MoveTo(engine::Vector3 center);

    // The parts the projectile's circle swept from → to touches, in path order, at most maxHits when
    // maxHits > 0. A Pierce weapon damages cell by cell, stopping at the break; any other weapon deals one
    // hit worth every cell.
    WeeklyBossHitResult HitSegment(engine::Vector2 from, engine::Vector2 to, float projectileRadius,
                                   const BigNumber& baseDamage, WeaponType weaponType, int maxHits);
    WeeklyBossHitResult HitCircle(engine::Vector2 center, float radius, const BigNumber& baseDamage,
                                  WeaponType weaponType);
    WeeklyBossHitResult HitArea(const engine::Rect& worldArea, const BigNumber& baseDamage, WeaponType weaponType);
    // The part nearest center takes base × primaryMultiplier, each part up to rangeCells (Chebyshev cells)
    // away base × splashMultiplier, one hit each, at most maxHits parts (every part for maxHits ≤ 0).
    // Leaves the last damage point alone.
    WeeklyBossHitResult HitCellRange(engine::Vector2 center, int rangeCells, const BigNumber& baseDamage,
                                     WeaponType weaponType, int maxHits, float primaryMultiplier,
                                     float splashMultiplier);

    // Ready or Running → Abandoned.
    void Abandon();
    // Stops listening to the boss and leaves the state as it is; a second call does nothing.
    void Dispose();

    WeeklyBossTowerDay Day() const { return day_; }
    int Floor() const { return floor_; }
    TargetModel& Target() const { return *target_; }
    WeeklyBossBattleState State() const { return state_; }
    float ElapsedSeconds() const { return elapsedSeconds_; }
    float RemainingSeconds() const;
    // 0 at full health, 1 once broken.
    float DamageRatio() const { return 1 - target_->HealthRatio(); }
    const CellMaskCombatHitShape& HitShape() const { return *hitShape_; }
    // The hits of the last hit query.
    std::span<const CombatHit> LastHits() const { return hits_; }
    // Where the last damaging segment, circle or area hit landed.
    bool HasLastDamagePoint() const { return hasLastDamagePoint_; }
    engine::Vector2 LastDamagePoint() const { return lastDamagePoint_; }

private:
    void ThrowIfDisposed() const;
    void SetState(WeeklyBossBattleState state);
    bool CanDamage(const BigNumber& baseDamage, int hitCount) const;
    WeeklyBossHitResult ApplyCellHits(int hitCount, const BigNumber& baseDamage, WeaponType weaponType);

    std::vector<CombatHit> hits_;
    std::shared_ptr<CellMaskCombatHitShape> hitShape_;
    engine::Vector2 lastDamagePoint_;
    bool hasLastDamagePoint_ = false;
    float elapsedSeconds_ = 0;
    bool motionInitialized_ = false;
    bool disposed_ = false;
    WeeklyBossTowerDay day_;
    int floor_;
    std::shared_ptr<TargetModel> target_;
    engine::ConnectionId brokenConnection_ = 0;
    WeeklyBossBattleState state_ = WeeklyBossBattleState::Ready;
};

}  // namespace quorbit
