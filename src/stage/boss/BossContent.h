#pragma once
// The boss mode on the stage field: one large boss on a zoomed-out orthographic camera. Before the fight
// the boss is placed high in the gameplay band above the player; once the loading is over the intro
// zooms out to show both, drops the boss in from above the view, squashes it on landing, holds, and
// settles the camera at the combat framing. During the fight the boss strafes in hops of a few combat
// cells inside the visible band, keeping its distance from the player, and pauses between hops.
//
// One class over three files: BossContentLayout.cpp (extents, framing, the combat layout),
// BossContentIntro.cpp (the intro, its cancel and the camera restore) and BossChase.cpp (the strafe).
// Made with the field it plays on, which must outlive it. Main thread only.
#include <functional>

#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "stage/IBossContent.h"

namespace quorbit {

class PlayerModel;
class StageField;
class TargetModel;
class TargetView;

// A closed interval of world x or y; Min <= Max.
struct BossAxisBounds {
    float Min = 0, Max = 0;

    float Clamp(float value) const;
    float Middle() const { return (Min + Max) * 0.5f; }
};

// Where the boss is heading and how it gets there.
struct BossStrafeState {
    float TargetX = 0, TargetY = 0;
    // Smoothing velocities.
    float VelocityX = 0, VelocityY = 0;
    // Seconds until the next hop may be chosen, and of standing still left.
    float DecisionTimer = 0, PauseTimer = 0;
    // A hop is under way; a pause follows on arrival.
    bool PauseAfterMovePending = false;
};

class BossContent final : public IBossContent {
public:
    // ---- Intro
    // How far above the intro centre, in zoomed view half heights, the boss starts its drop.
    static constexpr float DropStartHeight = 1.28f;
    static constexpr float MinimumStepDuration = 0.01f;
    // The landing squash: flattened to (1.2, 0.7) over the first 42 percent, then a wobble back to (1, 1).
    static constexpr float SquashPortion = 0.42f;
    static constexpr engine::Vector2 SquashScale{1.2f, 0.7f};
    static constexpr float WobbleX = 0.08f;
    static constexpr float WobbleY = 0.12f;

    // ---- Layout
    // How far the boss stands from the player's screen height to the top of play.
    static constexpr float LayoutTopShare = 0.82f;

    // ---- Chase
    static constexpr float StrafeSmoothTime = 0.14f;
    static constexpr float StrafeMaxSpeed = 2.25f;
    // Closer than this (world units) the boss has arrived at its strafe target.
    static constexpr float ArrivalDistance = 0.05f;
    static constexpr float PauseMin = 1.8f;
    static constexpr float PauseMax = 2.8f;
    // Hops and the leash in combat cells.
    static constexpr float HopMinCells = 4;
    static constexpr float HopMaxCells = 6;
    static constexpr float LeashMinCells = 1.75f;
    static constexpr float LeashMaxCells = 8;
    // A hop no longer than this is as far as the eight fallback directions may go.
    static constexpr float FallbackMaxCells = 6.001f;
    // Chances of flipping the hop's side, of a sideways and of a vertical hop.
    static constexpr float FlipChance = 0.35f;
    static constexpr float SidewaysChance = 0.15f;
    static constexpr float VerticalChance = 0.3f;
    // Without a combat grid, a cell is this share of the band.
    static constexpr int FallbackCellsAcross = 5;
    // The x bounds without a camera or backdrop, and the y half range without a camera.
    static constexpr float NoCameraHalfWidth = 3;
    static constexpr float NoCameraHalfHeight = 2;

    // The random source draws the hops and must outlive the content.
    explicit BossContent(StageField& field, engine::Random& random = engine::Random::Shared());

    // ---- IBossContent
    // The content is Boss and its pattern chases.
    bool ShouldPlayBossContentIntro() const override;
    engine::Routine PlayBossContentIntro(int generation) override;
    void CancelBossContentIntro() override;
    void RestoreBossContentCamera() override;
    void PrepareBossContentCombatLayout() override;
    // Strafe target at the layout's start x and its y plus the first target inset; everything else 0.
    void ResetBossChaseMotion() override;
    void TickBossChaseContent(float dt) override;

    // ---- Layout (BossContentLayout.cpp)
    // The first target of the field that is a boss and not broken.
    TargetModel* BossContentTargetForLayout() const;
    // The first unbroken boss that has a view.
    bool TryGetBossContentView(TargetModel*& boss, TargetView*& view) const;
    // Half width and height of the boss as drawn: at least half its effective size and its hit radius.
    engine::Vector2 BossContentVisualExtents() const;
    // The camera centre that shows the player at its air-shooter viewport height for the orthographic size.
    engine::Vector3 BossPlayerCameraPosition(const engine::Camera& camera, float cameraSize) const;
    // Twice the tuning's boss size in the boss content.
    float EffectiveBossTargetSize() const;

    // ---- Intro (BossContentIntro.cpp)
    // The generation holds, the content is Boss and a player exists.
    bool IsBossIntroGenerationValid(int generation) const;
    // The camera size before the boss zoom; 0 while it is not in force.
    float CameraBaseSize() const { return cameraBaseSize_; }
    bool CameraApplied() const { return cameraApplied_; }

    // ---- Chase (BossChase.cpp)
    // Moves the boss one frame towards its strafe target, inside the screen bounds; still while it pauses.
    void TickBossChaseMotion(TargetModel& boss, float dt);
    // Counts the timers down; ends a hop on arrival with a pause, or chooses the next hop once the
    // decision timer has run out.
    void UpdateBossStrafeDecision(engine::Vector3 current, float dt);
    // Where the boss may stand, its extents and the screen padding inside the backdrop's world bounds,
    // else inside the camera's view; the middle where it does not fit.
    BossAxisBounds BossScreenXBounds(engine::Vector3 position) const;
    // Inside the gameplay band of the camera's view at the position's depth.
    BossAxisBounds BossScreenYBounds(engine::Vector3 position) const;
    // The hop's direction, each axis -1, 0 or +1: towards a player 8 cells away or more, away from one 1.75
    // cells near or less, else towards the band's middle with random flips and a random sideways, vertical
    // or diagonal shape; at the band's bottom or top edge always back in.
    engine::Vector2 BossHopDirection(engine::Vector3 current, engine::Vector3 player, const BossAxisBounds& boundsX,
                                     const BossAxisBounds& boundsY, engine::Vector2 cell);
    // The point length cells along the direction, clamped into the bounds and leashed to the player; when
    // that is less than 4 cells away, the farthest of the eight directions within 6.001 cells.
    static engine::Vector3 BossHopTarget(engine::Vector3 current, engine::Vector3 player,
                                         const BossAxisBounds& boundsX, const BossAxisBounds& boundsY,
                                         engine::Vector2 cell, engine::Vector2 direction, float length);
    // The strafe's cell: the combat grid's, else a fifth of the band on each axis.
    static engine::Vector2 BossStrafeCellSize(const BossAxisBounds& x, const BossAxisBounds& y);
    // The target moved along its offset from the player so that its Chebyshev cell distance lies in
    // [minCells, maxCells]; straight above the player when it stands on it. z is the target's.
    static engine::Vector3 ClampBossTargetToPlayerLeash(engine::Vector3 target, engine::Vector3 player, float cellWidth,
                                                        float cellHeight, float minCells, float maxCells);
    // Chebyshev distance in cells, each side at least 0.01.
    static float BossCellDistance(engine::Vector3 from, engine::Vector3 to, float cellWidth, float cellHeight);
    const BossStrafeState& Strafe() const { return strafe_; }

private:
    PlayerModel* Player() const;
    engine::Camera* OrthographicCamera() const;
    // The strafe heads for the point; velocities, timers and the pending pause cleared.
    void StartStrafeAt(engine::Vector3 position);

    // ---- Intro steps
    // The common shape of the four steps: eased states each frame until the duration is over, then the
    // final state, unless the intro stopped being valid first.
    engine::Routine AnimateBossStep(int generation, float duration, std::function<void(float t)> apply,
                                    std::function<void()> finish);
    engine::Routine AnimateBossCamera(int generation, engine::Ref<engine::Camera> camera, engine::Vector3 fromPosition,
                                      engine::Vector3 toPosition, float fromSize, float toSize, float duration);
    engine::Routine AnimateBossDrop(int generation, engine::Ref<TargetView> view, engine::Vector3 from,
                                    engine::Vector3 to, float duration);
    engine::Routine AnimateBossLandingSquash(int generation, engine::Ref<TargetView> view, engine::Vector3 position,
                                             float duration);
    engine::Routine WaitForBossIntro(int generation, float duration);
    // The intro's end: the boss at its combat place, the combat scale and grid, the boss in play.
    void FinishBossIntro(TargetModel& boss, TargetView& view, const engine::Camera& camera);

    // ---- Chase
    // The next hop's strafe target from the current position.
    engine::Vector3 ChooseBossHop(engine::Vector3 current);
    engine::Vector3 ClampIntoScreen(engine::Vector3 position) const;

    StageField& field_;
    engine::Random& random_;
    float cameraBaseSize_ = 0;
    bool cameraApplied_ = false;
    BossStrafeState strafe_;
};

}  // namespace quorbit
