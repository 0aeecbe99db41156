#pragma once
// The weekly boss arena the game plays (template "PF_WeeklyBossDebugArena"): the field of one tower day,
// floor and weapon. It zooms the gameplay camera out, lays a square playfield over the portrait screen,
// fights the boss as one multi-cell target that moves by the day's pattern and is drawn by the day's
// sprite, arms the player with the run's one weapon, plays the boss intro, and then runs the combat loop
// each frame. Every weapon hit of the shooters is routed to the boss's cells. A break raises Cleared and a
// time-out Failed; the content controller settles the run. Generation moves on at every enter, so work aimed
// at an earlier entry can be dropped. Main thread only.
//
// One class over several files: this one (configuration, reports, enter, exit, the battle's events),
// WeeklyBossDebugArenaBuild.cpp (the build), WeeklyBossDebugArenaFrame.cpp (the frame and the player's
// movement) and WeeklyBossDebugArenaQueries.cpp (the target queries).

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "actors/controller/CombatActorController.h"
#include "core/resources/AssetLoader.h"
#include "engine/camera/Camera.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/scene/Ref.h"
#include "modes/weeklyboss/WeeklyBossArenaBackdrop.h"
#include "modes/weeklyboss/WeeklyBossArenaInputHooks.h"
#include "modes/weeklyboss/WeeklyBossBattleRuntime.h"
#include "modes/weeklyboss/WeeklyBossBattleState.h"
#include "modes/weeklyboss/WeeklyBossIntroProfile.h"
#include "modes/weeklyboss/WeeklyBossMotionController.h"
#include "modes/weeklyboss/WeeklyBossTowerDay.h"
#include "modes/weeklyboss/WeeklyBossVisualPresenter.h"
#include "progression/WeaponInstance.h"
#include "projectiles/ProjectileTickClaim.h"
#include "stage/ContentCameraZoom.h"
#include "stage/MapModule.h"
#include "world/targets/IMultiCellTargetField.h"
#include "world/targets/ITargetField.h"
#include "world/targets/TargetFieldCore.h"

namespace quorbit {

class WeeklyBossDebugArena final : public MapModule, public ITargetField, public IMultiCellTargetField {
public:
    static constexpr std::string_view TemplateName = "PF_WeeklyBossDebugArena";
    // Pool key and template of the boss's sprite renderers.
    static constexpr std::string_view VisualPoolKey = "PF_WeeklyBossVisual";
    static constexpr float CameraZoomOutScale = 2.0f;
    static constexpr float CellsPerSecond = 0.65f;
    static constexpr float RotationDegreesPerSecond = 24;
    // World units of the target core's spatial grid.
    static constexpr float TargetGridCellSize = 2.5f;

    WeeklyBossDebugArena();
    ~WeeklyBossDebugArena() override;
    WeeklyBossDebugArena(const WeeklyBossDebugArena&) = delete;
    WeeklyBossDebugArena& operator=(const WeeklyBossDebugArena&) = delete;

    // Template fields: "_backgroundRenderer" (the path of the backdrop's sprite renderer below the arena),
    // "_dayBackgrounds" (seven sprite paths, Monday … Sunday) and "_introProfile" (the profile's resource path).
    void SetFields(const nlohmann::json& fields);
    // The joystick; empty hooks give no input.
    void SetInputHooks(WeeklyBossArenaInputHooks hooks) { inputHooks_ = std::move(hooks); }
    // A content switch is running: the intro waits for it. Empty: never switching.
    void SetModeSwitching(std::function<bool()> switching) { modeSwitching_ = std::move(switching); }

    // Before OnEnter: the day, the floor (below 1 reads 1) and the weapon (negative reads 0, and 0 fights
    // with the equipped loadout); forgets the cached loadout and the automatic movement's velocity.
    void Configure(WeeklyBossTowerDay day, int floor, int weaponId);
    WeeklyBossTowerDay Day() const { return day_; }
    int WeaponId() const { return weaponId_; }

    // ---- Reports to the HUD and the content controller
    bool IsTimed() const override { return true; }
    float TimeLimit() const override;
    // The battle's seconds left; the whole limit before the battle exists.
    float RemainingTime() const override;
    // The boss's health ratio; 0 without a battle.
    float Progress() const override;
    int StageIndex() const override { return floor_; }
    // The battle's damage ratio, 0 without a battle.
    float DamageRatio() const;
    // The battle's state, Ready without a battle.
    WeeklyBossBattleState BattleState() const;

    // ---- Lifecycle (enter here, build in WeeklyBossDebugArenaBuild.cpp)
    // Once per stay: the projectile tick taken, a new generation, the joystick's override on, then the build.
    // A build error is thrown where it occurs; the arena stays entered with what was built and combat never
    // starts.
    void OnEnter() override;
    // Stops the intro, lets go of everything the build made and of the projectile tick, and gives the camera
    // its size back.
    void OnExit() override;
    // While entered, the companions are built again from the loadout.
    void RebuildActors();

    bool Entered() const { return entered_; }
    bool CombatStarted() const { return combatStarted_; }
    const WeeklyBossBattleRuntime* Battle() const { return battle_.get(); }
    // The x range the player moves in, y where the build placed it.
    const engine::Rect& PlayerMoveBounds() const { return playerMoveBounds_; }
    CombatActorController* Actors() const { return actors_.get(); }

    // ---- Target queries (WeeklyBossDebugArenaQueries.cpp)
    int Generation() const override { return generation_; }
    TargetModel* Nearest(engine::Vector3 origin) override;
    TargetModel* Nearest(engine::Vector3 origin, TargetExclusions excluded, float maxDistance) override;
    TargetModel* NearestInCellRange(engine::Vector3 origin, TargetExclusions excluded, float rangeCells) override;
    TargetModel* NearestForwardInBand(engine::Vector3 origin, float minX, float maxX) override;
    bool TryFirstHit(engine::Vector3 from, engine::Vector3 dir, float length, float width, TargetExclusions excluded,
                     TargetModel*& target, engine::Vector3& point) override;
    bool TryFirstHitUnlimited(engine::Vector3 from, engine::Vector3 dir, float width, TargetExclusions excluded,
                              TargetModel*& target, engine::Vector3& point) override;
    TargetModel* RandomTarget() override;
    // Every boss cell the circle touches takes one rolled hit, without the day's bonus.
    void Area(engine::Vector3 center, float radius, const BigNumber& amount) override;
    // An Explode hit on the cells within ceil(rangeCells) of the centre.
    void AreaInCellRange(engine::Vector3 center, float rangeCells, const BigNumber& amount) override;
    // A laser: one damage event for the first maxHits cells along the beam; onHit gets each of their points.
    void Line(engine::Vector3 from, engine::Vector3 dir, float length, float width, const BigNumber& amount,
              int maxHits = 0, const LineHitCallback& onHit = {}) override;
    // A piercing segment, cell by cell.
    void Pierce(engine::Vector3 from, engine::Vector3 dir, float length, float width, const BigNumber& amount,
                int maxHits) override;
    void DamageAll(const BigNumber& amount) override;

    // Each answers only for the live boss of a running battle; otherwise nothing, false or 0.
    bool TryResolveAimPoint(const TargetModel* target, engine::Vector3 origin, engine::Vector3& point) override;
    int BuildRicochetCellChain(const TargetModel* target, engine::Vector3 origin, std::span<engine::Vector3> points,
                               int maxHits) override;
    void DamageCells(const TargetModel* target, engine::Vector3 impactPoint, const BigNumber& damage,
                     WeaponType weaponType, int rangeCells, int maxHits, float primaryMultiplier,
                     float splashMultiplier) override;
    void DamageSegment(const TargetModel* target, engine::Vector3 from, engine::Vector3 to, float radius,
                       const BigNumber& damage, WeaponType weaponType, int maxHits) override;

protected:
    void Update() override;

private:
    // ---- Build (WeeklyBossDebugArenaBuild.cpp), in its order
    void Build();
    engine::Camera& TakeCamera();
    void ZoomOut(engine::Camera& camera);
    void ApplyBackground(engine::Camera& camera);
    void LayOutPlayfield(engine::Camera& camera);
    void CreateBattle();
    void CreateMotion();
    // The boss's renderers from the pool; one per part on the split day.
    std::vector<engine::SpriteRenderer*> SpawnRenderers();
    void CreatePresenter(std::span<engine::SpriteRenderer* const> renderers);
    void SpawnActors();
    void PoseIntroStart(engine::Camera& camera);
    // The run's one weapon, cached; empty when it is no longer owned.
    std::vector<WeaponInstance> RunLoadout();

    // ---- Frame (WeeklyBossDebugArenaFrame.cpp)
    void TryStartIntro();
    void TickCombat(float dt);
    // Horizontal only: the joystick, else tracking the boss's x; kept inside the move bounds.
    void MovePlayer(float dt);
    void ReadJoystick();
    void SynchronizeBackground();

    // ---- The battle's events
    void OnBattleStateChanged(WeeklyBossBattleState state);
    void OnBossDamaged(const BigNumber& amount, DamageTextKind kind);
    // The live boss of this battle is the target (none: the boss, when allowed).
    bool IsLiveBoss(const TargetModel* target, bool nullMeansBoss) const;

    // ---- Template
    std::string backgroundRendererPath_;
    std::vector<engine::SpriteHandle> dayBackgrounds_;
    std::string introProfilePath_;

    // ---- Collaborators
    WeeklyBossArenaBackdrop backdrop_;
    Asset<WeeklyBossIntroProfile> introProfile_;
    TargetFieldCore targets_;
    std::vector<engine::Ref<engine::SpriteRenderer>> renderers_;
    std::unique_ptr<WeeklyBossBattleRuntime> battle_;
    std::unique_ptr<WeeklyBossMotionController> motion_;
    std::unique_ptr<WeeklyBossVisualPresenter> presenter_;
    std::unique_ptr<CombatActorController> actors_;
    WeeklyBossArenaInputHooks inputHooks_;
    std::function<bool()> modeSwitching_;
    engine::Ref<engine::Camera> camera_;
    ContentCameraZoom cameraZoom_{CameraZoomOutScale};
    ProjectileTickClaim projectileTick_;

    // ---- Configuration
    WeeklyBossTowerDay day_ = WeeklyBossTowerDay::Monday;
    int floor_ = 1;
    int weaponId_ = 0;
    std::optional<std::vector<WeaponInstance>> runLoadout_;

    // ---- Run state
    int generation_ = 0;
    bool entered_ = false;
    bool combatStarted_ = false;
    // The build ran to its end: only then may the intro start.
    bool built_ = false;
    engine::RoutineHandle introRoutine_;
    engine::ConnectionId stateChanged_ = 0;
    engine::ConnectionId bossDamaged_ = 0;
    // The playfield's shorter side and its cell.
    float playfieldSize_ = 0;
    float cellSize_ = 0;
    engine::Vector3 bossStartCenter_;
    engine::Vector3 playerStart_;
    engine::Rect playerMoveBounds_;
    bool playerManualMoving_ = false;
    engine::Vector3 playerManualMoveDirection_;
    float playerAutoXVelocity_ = 0;
};

}  // namespace quorbit
