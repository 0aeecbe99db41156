#pragma once
// The milky way on a stage field. Every target of the stage is in the field's list from the start,
// generation after generation, parked far away and unselectable; the first comes into play, and each
// broken target of generations 0 to 5 releases its children (the design's block of the next generation)
// at the next update, fanned over 160 degrees and turned by a random jitter. A child flies the split
// distance in 0.4 s, at full speed for 0.2 s and then slowing linearly to a stop; for 0.5 s after the
// last release overlapping targets are pushed apart. The targets in play are the air shooter's wave
// list. It also answers the free-moving contents' gameplay-band test and the milky way's target queries
// (AddFreeMovingContentHooks). Made with std::make_shared (the hooks hold it weakly); main thread only.
#include <deque>
#include <memory>
#include <unordered_map>

#include "engine/math/Vector.h"
#include "stage/IMilkyWayContent.h"

namespace quorbit {

class AirShooterControl;
class StageField;
class TargetModel;
struct FreeMovingContentHooks;

class MilkyWayContent final : public IMilkyWayContent, public std::enable_shared_from_this<MilkyWayContent> {
public:
    // Seconds of full split speed, and until a split flight ends.
    static constexpr float MilkyWaySplitSlowStart = 0.2f;
    static constexpr float MilkyWaySplitStopTime = 0.4f;
    // Degrees each side of straight up over which the children fan out; degrees either way a fan turns.
    static constexpr float MilkyWaySplitHalfAngle = 80;
    static constexpr float MilkyWaySplitJitter = 8;
    // Seconds of overlap pushing after a split; overlap is within this share of the summed hit radii.
    static constexpr float MilkyWaySeparationTime = 0.5f;
    static constexpr float MilkyWayOverlapScale = 0.82f;
    // The highest generation that splits.
    static constexpr int MilkyWayLastSplittingGeneration = 5;

    // The field and the control must outlive it.
    MilkyWayContent(StageField& field, AirShooterControl& airShooter);

    // An empty wave, no auto-target, the camera placed, every target parked and the first in play.
    void InitializeMilkyWayMatryoshka() override;
    void QueueMilkyWaySplit(TargetModel& parent) override;
    void UpdateMilkyWayMatryoshka(float dt) override;
    // Also lets the backdrop scroll at its own speed again.
    void ResetMilkyWayRuntime() override;

    // The world point of viewport (0.5, 0.72) at depth 0; 5 above the layout's start without a camera.
    engine::Vector3 MilkyWayInitialPosition();
    // Nothing for a broken target. Puts it in play at the position, selectable while fully visible; a
    // velocity (world units a second) starts its split flight and the overlap pushing.
    void ActivateMilkyWayTarget(TargetModel& target, engine::Vector3 position, engine::Vector3 splitVelocity);
    // Releases the children of every queued parent from the parent's aim.
    void ProcessMilkyWayPendingSplits();
    // How far each of childCount children flies: one combat cell (the captured grid's larger side, else
    // the combat-scaled larger target spacing), farther where the fan would end neighbours closer.
    static float MilkyWaySplitCellDistance(int childCount);
    // One pass over the pairs in play, in wave order: each overlapping pair moves apart, half each.
    void ResolveMilkyWayOverlaps();
    // After targets moved: the selector's cache, the hit grid and the views.
    void RefreshMilkyWaySpatialState(bool forceViews);

    // The target in play nearest the player, visible or not.
    TargetModel* MilkyWayNearestActiveTarget();
    // The fully visible target in play nearest the origin within three combat cells of it.
    TargetModel* MilkyWayNearestAttackTarget(engine::Vector3 origin);
    // Fills the gameplay-band test and the milky way's queries of the air shooter's hooks.
    void AddFreeMovingContentHooks(FreeMovingContentHooks& hooks);

private:
    struct SplitFlight {
        engine::Vector3 Velocity;
        float Age = 0;
    };

    // Moves a split target on by dt; false once its flight is over.
    static bool Fly(TargetModel& target, SplitFlight& flight, float dt);
    // The world motion of the backdrop stands still while targets are in play.
    void StopBackdrop();

    StageField& field_;
    AirShooterControl& airShooter_;
    std::deque<std::weak_ptr<TargetModel>> pendingSplits_;
    // By target index: the field's list holds the targets themselves.
    std::unordered_map<int, SplitFlight> splitFlights_;
    float separationRemaining_ = 0;
};

}  // namespace quorbit
