/*
 * Runs the milky way as a chain of splits: a target put in the queue has its children released at
 * the next update, which fan out from the parent's aim, slow down and stop. Initialising drops
 * earlier queues and flights, parks the targets and puts the first one in play. Each update keeps
 * a fixed order: queued splits, flights together with the removal of broken targets, overlap
 * pushing, and last the selector cache, grid and views, so that these see the final positions. The
 * air shooter's wave list says which targets are in play, while running flights are kept apart, by
 * target index.
 */
#include "stage/milkyway/MilkyWayContent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "stage/StageField.h"
#include "stage/airshooter/AirShooterControl.h"
#include "stage/spawning/StageTargetServices.h"
#include "world/camera/StageCameraView.h"
#include "world/combat/CombatViewportScale.h"
#include "world/config/StageFieldTuning.h"
#include "world/formations/FormationCellGeometry.h"
#include "world/targets/TargetFieldCore.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

namespace {

constexpr float InitialViewportX = 0.5f;
constexpr float InitialViewportY = 0.72f;
// Without a camera the first target stands this far above the layout's start.
constexpr float InitialRiseWithoutCamera = 5;
// How far a flight carries at unit speed: full speed, then a linear stop.
constexpr float FlightDistancePerSpeed =
    MilkyWayContent::MilkyWaySplitSlowStart +
    (MilkyWayContent::MilkyWaySplitStopTime - MilkyWayContent::MilkyWaySplitSlowStart) * 0.5f;
// Both limits are compared with squared lengths: this one stands for a speed of 0.01, the next for
// a distance of 0.001.
constexpr float MinSplitSpeedSquared = 1e-4f;
constexpr float CoincidentDistanceSquared = 1e-6f;
// Turns of the fixed push direction of two targets at one point, per wave place of each.
constexpr int CoincidentTurnFirst = 47;
// Places 0 and 1 part along 19 degrees, 0 and 2 along 38, 1 and 2 along 47 + 38 = 85, so several
// targets stacked on one point do not all leave along the same line.
constexpr int CoincidentTurnSecond = 19;

// The up vector turned about the view axis, counter-clockwise.
engine::Vector3 RotatedUp(float degrees) {
    const float radians = degrees * engine::Mathf::kDeg2Rad;
    // 0 degrees gives straight up and 90 gives (-1, 0, 0), so positive angles lean to the left.
    return {-std::sin(radians), std::cos(radians), 0};
}

}  // namespace

MilkyWayContent::MilkyWayContent(StageField& field, AirShooterControl& airShooter)
    : field_(field), airShooter_(airShooter) {}

void MilkyWayContent::InitializeMilkyWayMatryoshka() {
    airShooter_.ClearAirWave();
    airShooter_.SetAirWaveIndex(0);
    airShooter_.SetAirWaveIntroPending(0);
    pendingSplits_.clear();
    splitFlights_.clear();
    separationRemaining_ = 0;
    airShooter_.ClearAutoTarget();
    field_.FollowCameraImmediate();
    StopBackdrop();
    airShooter_.ParkUnbrokenTargets();
    const auto list = field_.Targets().Targets();
    if (list.empty()) return;
    // The empty velocity keeps the first target where it is placed: it gets no flight and starts
    // no overlap pushing.
    ActivateMilkyWayTarget(*list.front(), MilkyWayInitialPosition(), {});
    RefreshMilkyWaySpatialState(true);
}

engine::Vector3 MilkyWayContent::MilkyWayInitialPosition() {
    if (const engine::Camera* camera = field_.MainCamera()) {
        return StageCameraView::ViewportToWorldOnPlane(camera, InitialViewportX, InitialViewportY, 0);
    }
    return field_.StartPosition() + engine::Vector3::Up() * InitialRiseWithoutCamera;
}

void MilkyWayContent::ActivateMilkyWayTarget(TargetModel& target, engine::Vector3 position,
                                             engine::Vector3 splitVelocity) {
    if (target.IsBroken()) return;
    target.SetPosition(position);
    target.ClearVisualPosition();
    auto& wave = airShooter_.MutableAirWaveTargets();
    // A target listed twice would be flown twice in each update, since both entries would find the
    // same flight.
    if (std::none_of(wave.begin(), wave.end(), [&target](const auto& member) { return member.get() == &target; })) {
        wave.push_back(target.shared_from_this());
    }
    TargetFieldCore& targets = field_.AirShooterTargets();
    targets.SetSelectable(&target, false);
    // Attaching makes the target selectable; only a fully visible one may be.
    field_.AttachTargetView(target);
    targets.SetSelectable(&target, airShooter_.IsAirShooterTargetFullyVisible(&target));
    if (splitVelocity.SqrMagnitude() <= MinSplitSpeedSquared) return;
    // Assigning replaces any flight the target still had, so it starts again at full speed from
    // age 0.
    splitFlights_[target.Index()] = {.Velocity = splitVelocity, .Age = 0};
    // A new release refills the pushing time and does not add to it: with 0.2 s left it goes back
    // to 0.5 s, not to 0.7 s.
    separationRemaining_ = std::max(separationRemaining_, MilkyWaySeparationTime);
}

void MilkyWayContent::QueueMilkyWaySplit(TargetModel& parent) {
    // Targets without a valid index and those past the last splitting generation never enter the
    // queue, so the release needs no generation test of its own.
    if (parent.Index() < 0 ||
        StageTargetServices::Current().MilkyWayStageOfTarget(parent.Index()) > MilkyWayLastSplittingGeneration) {
        return;
    }
    pendingSplits_.push_back(parent.weak_from_this());
}

void MilkyWayContent::ProcessMilkyWayPendingSplits() {
    const IStageTargetServices& design = StageTargetServices::Current();
    const auto list = field_.Targets().Targets();
    while (!pendingSplits_.empty()) {
        const std::shared_ptr<TargetModel> parent = pendingSplits_.front().lock();
        pendingSplits_.pop_front();
        // The queue does not own its parents, so one that has been destroyed meanwhile is dropped
        // without releasing children.
        if (!parent) continue;
        const int count = design.MilkyWaySplitCount(design.MilkyWayStageOfTarget(parent->Index()));
        const int start = design.MilkyWayChildStartIndex(parent->Index());
        // A negative start or a count of 0 or less means there is nothing to release. The loop
        // below also stops at the end of the list, which cuts short a block that would run past
        // it.
        if (start < 0 || count <= 0) continue;
        const engine::Vector3 origin = parent->AimPosition();
        // Full speed for 0.2 s plus a linear stop over another 0.2 s covers 0.3 times the speed. A
        // distance of 3 therefore needs a speed of 10: 2 units at full speed and 1 while slowing.
        const float speed = MilkyWaySplitCellDistance(count) / FlightDistancePerSpeed;
        const float jitter = engine::Random::Shared().Range(-MilkyWaySplitJitter, MilkyWaySplitJitter);
        // The first child flies up and to the left, the last up and to the right, a single one straight up.
        for (int i = 0; i < count && start + i < static_cast<int>(list.size()); ++i) {
            const float share = count == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(count - 1);
            // The one jitter turns the whole fan, so the spacing stays even. Without jitter five
            // children leave at 80, 40, 0, -40 and -80 degrees; a single child has a share of 0.5
            // and so an angle of 0.
            const float angle = jitter + MilkyWaySplitHalfAngle - 2 * MilkyWaySplitHalfAngle * share;
            ActivateMilkyWayTarget(*list[static_cast<std::size_t>(start + i)], origin, RotatedUp(angle) * speed);
        }
    }
}

float MilkyWayContent::MilkyWaySplitCellDistance(int childCount) {
    float cellWidth = 0;
    float cellHeight = 0;
    // The size query in the condition fills both variables before the first branch reads them;
    // when it fails, the target spacing stands in.
    const float cell = FormationCellGeometry::TryResolveCellSize(cellWidth, cellHeight)
                           ? std::max(cellWidth, cellHeight)
                           : CombatViewportScale::Apply(std::max(StageFieldTuning::AirShooterTargetColumnSpacing(),
                                                                 StageFieldTuning::AirShooterTargetRowSpacing()));
    if (childCount < 2) return cell;
    // Neighbours end a chord of the fan's step apart.
    const float halfStep = MilkyWaySplitHalfAngle / static_cast<float>(childCount - 1);
    const float chordPerDistance = 2 * std::sin(halfStep * engine::Mathf::kDeg2Rad);
    // Five children are 40 degrees apart, so the chord is 2 x sin 20 = 0.68 of the distance and
    // they fly about 1.46 cells to end one cell apart. With three the chord is 1.29 of the
    // distance, so one cell is already enough. A chord near zero falls back to one cell.
    return chordPerDistance > 0.001f ? std::max(cell, cell / chordPerDistance) : cell;
}

void MilkyWayContent::UpdateMilkyWayMatryoshka(float dt) {
    // Splits come first, so the new children are in the wave before the empty test and already fly
    // their first step in this same update.
    ProcessMilkyWayPendingSplits();
    auto& wave = airShooter_.MutableAirWaveTargets();
    if (wave.empty()) return;
    StopBackdrop();
    // Backwards, so that erasing an entry shifts only entries already visited. A broken target
    // loses its flight along with its place in the wave.
    for (std::size_t i = wave.size(); i-- > 0;) {
        TargetModel& target = *wave[i];
        const auto flight = splitFlights_.find(target.Index());
        if (target.IsBroken()) {
            if (flight != splitFlights_.end()) splitFlights_.erase(flight);
            wave.erase(wave.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (flight != splitFlights_.end() && !Fly(target, flight->second, dt)) {
            splitFlights_.erase(flight);
        }
    }
    separationRemaining_ = std::max(separationRemaining_ - dt, 0.0f);
    // The window is shortened before this test, so the update in which it reaches zero no longer
    // pushes.
    if (separationRemaining_ > 0) ResolveMilkyWayOverlaps();
    RefreshMilkyWaySpatialState(false);
}

bool MilkyWayContent::Fly(TargetModel& target, SplitFlight& flight, float dt) {
    flight.Age += dt;
    const float slowing = (flight.Age - MilkyWaySplitSlowStart) / (MilkyWaySplitStopTime - MilkyWaySplitSlowStart);
    // At an age of 0.3 s the slowing is 0.5 and the target moves at half speed; from 0.4 s on the
    // factor is 0. The age already includes this step, so the factor belongs to the end of the
    // step.
    const float factor = flight.Age <= MilkyWaySplitSlowStart ? 1.0f : engine::Mathf::Clamp01(1 - slowing);
    target.MoveWithCollisionSweep(flight.Velocity * (factor * dt));
    return flight.Age < MilkyWaySplitStopTime;
}

void MilkyWayContent::ResolveMilkyWayOverlaps() {
    const auto& wave = airShooter_.AirWaveTargets();
    for (std::size_t i = 0; i < wave.size(); ++i) {
        TargetModel& first = *wave[i];
        if (first.IsBroken()) continue;
        for (std::size_t j = i + 1; j < wave.size(); ++j) {
            TargetModel& second = *wave[j];
            if (second.IsBroken()) continue;
            // Two hit radii of 1 give a reach of 2 x 0.82 = 1.64, so targets may overlap slightly
            // before they are pushed.
            const float reach = (first.HitRadius() + second.HitRadius()) * MilkyWayOverlapScale;
            const engine::Vector3 offset = second.AimPosition() - first.AimPosition();
            const float distance = offset.Magnitude();
            if (distance >= reach) continue;
            // Two targets at one point part in a direction fixed by their places in the wave.
            const engine::Vector3 direction =
                offset.SqrMagnitude() > CoincidentDistanceSquared
                    ? offset / distance
                    : RotatedUp(static_cast<float>((i * CoincidentTurnFirst + j * CoincidentTurnSecond) % 360));
            // At a distance of 1.24 with a reach of 1.64 each target is pushed 0.2. The moves take
            // effect at once, so later pairs are measured from the new positions, and an overlap
            // this opens with an earlier pair waits for the next pass.
            const engine::Vector3 push = direction * ((reach - distance) * 0.5f);
            first.MoveWithCollisionSweep(-push);
            second.MoveWithCollisionSweep(push);
        }
    }
}

void MilkyWayContent::RefreshMilkyWaySpatialState(bool forceViews) {
    field_.ClearTargetSelectorCache();
    // The grid has to follow the moves, or hits would be looked up at the old positions.
    field_.AirShooterTargets().RebuildGrid();
    field_.UpdateTargetViews(forceViews);
}

// Drops queued splits and running flights, so none of them carries over into a later run. The wave
// list and the targets' positions are left as they are.
void MilkyWayContent::ResetMilkyWayRuntime() {
    pendingSplits_.clear();
    splitFlights_.clear();
    separationRemaining_ = 0;
    // A negative speed lets each backdrop layer scroll at its own.
    field_.SetBackdropWorldMotion(0, -1);
}

void MilkyWayContent::StopBackdrop() { field_.SetBackdropWorldMotion(0, 0); }

}  // namespace quorbit
