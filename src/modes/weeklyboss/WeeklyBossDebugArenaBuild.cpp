// The arena's build, step by step in the order the frame relies on: camera, zoom, backdrop, playfield,
// battle, motion, renderers, presenter, actors, intro start pose. An error stops it where it occurs.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/data/EnumNames.h"
#include "core/resources/JsonRecordLoader.h"
#include "core/resources/ResourceManager.h"
#include "engine/math/Color.h"
#include "engine/text/Format.h"
#include "modes/weeklyboss/WeeklyBossDataCatalog.h"
#include "modes/weeklyboss/WeeklyBossDebugArena.h"
#include "modes/weeklyboss/WeeklyBossIntroEasing.h"
#include "modes/weeklyboss/WeeklyBossRules.h"
#include "presentation/InGameObjectPool.h"
#include "progression/Weapons.h"
#include "world/camera/GameplayCamera.h"
#include "world/camera/StageCameraView.h"

namespace quorbit {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float BossHitRadius = 0.45f;
// Right and down, with length 1: 0.64 + 0.36 = 1.
constexpr Vector2 ReflectInitialDirection{0.8f, -0.6f};
// Fractions of the camera's view: the playfield takes 84% of its width and 70% of its height.
constexpr Vector2 PlayfieldViewportMin{0.08f, 0.2f};
constexpr Vector2 PlayfieldViewportMax{0.92f, 0.9f};
// Lies below the playfield's lower edge at 0.2, so the clamp in LayOutPlayfield lifts the player
// to the bottom of the move bounds.
constexpr Vector2 PlayerStartViewport{0.5f, 0.18f};
constexpr float CompanionOffsetX = 1.1f;
constexpr float CompanionOffsetY = -0.65f;
constexpr int FirstRendererSortingOrder = 6;

// A logic_error marks a missing scene object or asset, as opposed to the GameDataError that bad
// table data raises.
[[noreturn]] void MissingReference(const std::string& message) { throw std::logic_error("[WeeklyBoss] " + message); }

}  // namespace

// Each step uses what earlier ones left behind: the playfield is measured through the zoomed
// camera, the battle needs the cell size and boss centre, the renderers need the battle's part
// count, and the presenter needs both. Moving a step up makes it read unset members.
void WeeklyBossDebugArena::Build() {
    engine::Camera& camera = TakeCamera();
    ZoomOut(camera);
    ApplyBackground(camera);
    LayOutPlayfield(camera);
    CreateBattle();
    CreateMotion();
    const std::vector<engine::SpriteRenderer*> renderers = SpawnRenderers();
    CreatePresenter(renderers);
    SpawnActors();
    PoseIntroStart(camera);
    built_ = true;
}

engine::Camera& WeeklyBossDebugArena::TakeCamera() {
    engine::Camera* camera = GameplayCamera::Main();
    if (!camera) MissingReference("Simulator camera is missing.");
    camera_ = camera;
    // Loaded here rather than at its first use in PoseIntroStart, so a missing profile stops the
    // build before the camera is zoomed or anything is spawned.
    introProfile_ = ResourceManager::GetShared<WeeklyBossIntroProfile>(introProfilePath_);
    if (!introProfile_) MissingReference("Intro profile is not assigned.");
    return *camera;
}

// cameraZoom_ also keeps the size from before, which PoseIntroStart reads and OnExit puts back.
void WeeklyBossDebugArena::ZoomOut(engine::Camera& camera) { cameraZoom_.Apply(&camera); }

void WeeklyBossDebugArena::ApplyBackground(engine::Camera& camera) {
    // A missing child is passed on as a null renderer and does not stop the build.
    engine::GameObject* background = GetGameObject().FindChild(backgroundRendererPath_);
    backdrop_ = WeeklyBossArenaBackdrop(background ? background->GetComponent<engine::SpriteRenderer>() : nullptr,
                                        dayBackgrounds_);
    backdrop_.Apply(day_, &camera);
}

void WeeklyBossDebugArena::LayOutPlayfield(engine::Camera& camera) {
    const Vector3 min =
        StageCameraView::ViewportToWorldOnPlane(&camera, PlayfieldViewportMin.x, PlayfieldViewportMin.y, 0);
    const Vector3 max =
        StageCameraView::ViewportToWorldOnPlane(&camera, PlayfieldViewportMax.x, PlayfieldViewportMax.y, 0);
    // The corners are sorted per axis, so width and height cannot come out negative.
    const engine::Rect playfield = engine::Rect::MinMax({std::min(min.x, max.x), std::min(min.y, max.y)},
                                                        {std::max(min.x, max.x), std::max(min.y, max.y)});
    playfieldSize_ = std::min(playfield.width, playfield.height);
    cellSize_ = playfieldSize_ / static_cast<float>(WeeklyBossRules::ArenaGridColumns);
    const float half = cellSize_ * 0.5f;
    // Inset by half a cell on every side, which keeps a cell-sized player inside: a width of 8.4
    // with cell size 1 leaves 7.4. The lower limit of 0 keeps the range from turning negative.
    playerMoveBounds_ = {playfield.x + half, playfield.y + half, std::max(0.0f, playfield.width - cellSize_),
                         std::max(0.0f, playfield.height - cellSize_)};

    const Vector2 center = playfield.Center();
    const float lowest = playfield.y + playfieldSize_ * 0.5f;
    const float highest = playfield.YMax() - playfieldSize_ * 0.5f;
    // Starts the boss an eighth of the height above the centre, but keeps its square within the
    // playfield. For y from 0 to 7 and a size of 6, the limits are 3 and 4, so 3.5 + 0.875 = 4.375
    // becomes 4. The inner max guards against rounding when both limits coincide, as std::clamp is
    // undefined with a lower limit above the upper one.
    bossStartCenter_ = {center.x, std::clamp(center.y + playfield.height / 8, lowest, std::max(lowest, highest)), 0};

    const Vector3 start =
        StageCameraView::ViewportToWorldOnPlane(&camera, PlayerStartViewport.x, PlayerStartViewport.y, 0);
    playerStart_ = {std::clamp(start.x, playerMoveBounds_.x, playerMoveBounds_.XMax()),
                    std::clamp(start.y, playerMoveBounds_.y, playerMoveBounds_.YMax()), 0};
}

void WeeklyBossDebugArena::CreateBattle() {
    // BossHp throws for a floor without usable hit points, which ends the build before a battle
    // exists.
    battle_ = std::make_unique<WeeklyBossBattleRuntime>(day_, floor_, WeeklyBossDataCatalog::BossHp(floor_),
                                                        bossStartCenter_, Vector2{cellSize_, cellSize_}, BossHitRadius);
    // The handlers capture this, so both connection ids are kept for OnExit to remove.
    stateChanged_ = battle_->StateChanged.Add([this](WeeklyBossBattleState state) { OnBattleStateChanged(state); });
    bossDamaged_ = battle_->Target().Damaged.Add(
        [this](TargetModel&, const BigNumber& amount, DamageTextKind kind) { OnBossDamaged(amount, kind); });
    battle_->Register(targets_, nullptr, true);
}

void WeeklyBossDebugArena::CreateMotion() {
    // A square around the boss's start, not the whole playfield: a centre of (0, 1) and a size of
    // 6 give x from -3 to 3 and y from -2 to 4.
    const engine::Rect area{bossStartCenter_.x - playfieldSize_ * 0.5f, bossStartCenter_.y - playfieldSize_ * 0.5f,
                            playfieldSize_, playfieldSize_};
    motion_ = std::make_unique<WeeklyBossMotionController>(
        day_, bossStartCenter_.XY(), area, Vector2{cellSize_, cellSize_}, CellsPerSecond, ReflectInitialDirection);
}

std::vector<engine::SpriteRenderer*> WeeklyBossDebugArena::SpawnRenderers() {
    const int parts = WeeklyBossRules::DrawnInParts(day_) ? battle_->HitShape().PartCount() : 1;
    const std::string key(VisualPoolKey);
    // The budget is at least 2, even on days that draw the boss with one renderer.
    InGameObjectPool::SetBudget(key, std::max(parts, 2));
    std::vector<engine::SpriteRenderer*> spawned;
    for (int i = 0; i < parts; ++i) {
        // Each part's sorting order is one above the previous part's, starting at 6, so parts
        // overlap in a fixed order.
        engine::SpriteRenderer* renderer = InGameObjectPool::SpawnSprite(
            key, engine::Format("WeeklyBoss_{0}_{1}", EnumName(day_), i), engine::Color::White(), Vector2::One(),
            bossStartCenter_, &BossRoot(), i + FirstRendererSortingOrder);
        if (!renderer) MissingReference("Could not spawn PF_WeeklyBossVisual renderer.");
        // Recorded at once, so that if a later part fails to spawn, OnExit still releases the
        // earlier ones.
        renderers_.emplace_back(renderer);
        spawned.push_back(renderer);
    }
    return spawned;
}

void WeeklyBossDebugArena::CreatePresenter(std::span<engine::SpriteRenderer* const> renderers) {
    const bool split = WeeklyBossRules::DrawnInParts(day_);
    // Exactly one of the two renderer arguments is filled: the whole span on the split day,
    // otherwise the single renderer with an empty span.
    presenter_ = std::make_unique<WeeklyBossVisualPresenter>(
        *battle_, split ? nullptr : renderers.front(), split ? renderers : std::span<engine::SpriteRenderer* const>{},
        RotationDegreesPerSecond);
}

void WeeklyBossDebugArena::SpawnActors() {
    CombatActorCallbacks callbacks;
    // The callbacks read the arena's members when called, not now, so they follow later changes;
    // the target is null once the battle is gone.
    callbacks.Target = [this]() -> TargetModel* { return battle_ ? &battle_->Target() : nullptr; };
    callbacks.PlayerStart = [this] { return playerStart_; };
    // Slot 1 stands to the player's left and any other slot to the right, both slightly lower.
    callbacks.CompanionOffset = [](int slot) {
        return Vector3{slot == 1 ? -CompanionOffsetX : CompanionOffsetX, CompanionOffsetY, 0};
    };
    callbacks.StraightShooterMode = [] { return true; };
    callbacks.PlayerOmnidirectionalShooterMode = [] { return false; };
    callbacks.PlayerCellAttackRangeMode = [] { return false; };
    callbacks.PlayerManualMoving = [this] { return playerManualMoving_; };
    callbacks.PlayerManualMoveDirection = [this] { return playerManualMoveDirection_; };
    callbacks.TargetChaseEnabled = [] { return false; };
    callbacks.UnlimitedCompanionTargetChase = [] { return false; };
    // Without a run weapon the controller's own loadout fights.
    if (weaponId_ > 0) callbacks.EquippedWeapons = [this] { return RunLoadout(); };
    actors_ = std::make_unique<CombatActorController>(*this, std::move(callbacks));
    // The roots are bound before SpawnAll, so that the actors have their parents when they are
    // created.
    actors_->BindRoots(ActorRoot(), CompanionRoot(), ProjectileRoot());
    actors_->SpawnAll();
}

// A weapon that is not owned is cached too, as an empty list, so it is looked up once per run.
// Configure and OnExit clear the cache.
std::vector<WeaponInstance> WeeklyBossDebugArena::RunLoadout() {
    if (!runLoadout_) {
        runLoadout_.emplace();
        if (const std::optional<WeaponInstance> weapon = Weapons::TryGetOwned(weaponId_))
            runLoadout_->push_back(*weapon);
    }
    return *runLoadout_;
}

void WeeklyBossDebugArena::PoseIntroStart(engine::Camera& camera) {
    // The intro's start size derives from the size before the zoom, because the camera already
    // holds the zoomed one. With no recorded size the camera is left as it is.
    if (cameraZoom_.SizeBeforeZoom() > 0)
        camera.orthographicSize = introProfile_->StartCameraSize(cameraZoom_.SizeBeforeZoom());
    presenter_->ApplyIntroPose(WeeklyBossIntroEasing::StartPose(introProfile_->For(day_), {cellSize_, cellSize_}));
    SynchronizeBackground();
}

}  // namespace quorbit
