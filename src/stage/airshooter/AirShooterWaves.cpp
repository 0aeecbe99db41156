/*
 * Plays formation waves one after another: the camera is framed, the wave's unbroken targets get
 * their final positions, their views fly in, and the visible targets become selectable when the
 * last counted intro ends. Once the whole wave is broken, a delay runs and the next wave starts.
 * airWaveTargets_ and airWaveEntries_ are parallel lists, one index naming a target and its entry,
 * so they are filled and cleared together. InitializeAirShooterWaves must run before the per-frame
 * UpdateAirShooterWave. In content-line-stream mode the rows come from the line stream instead.
 */
#include <algorithm>

#include "actors/PlayerModel.h"
#include "presentation/TargetView.h"
#include "stage/IBossContent.h"
#include "stage/IContentLineStream.h"
#include "stage/StageField.h"
#include "stage/airshooter/AirShooterControl.h"
#include "stage/spawning/StageTargetServices.h"
#include "world/camera/StageCameraView.h"
#include "world/config/StageFieldTuning.h"
#include "world/formations/FormationEntrancePresentation.h"
#include "world/targets/TargetFieldCore.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

bool AirShooterControl::UsesWaveList() const {
    return field_.AirFormationWaveMode() || field_.AirContentLineStreamMode();
}

void AirShooterControl::InitializeAirShooterWaves() {
    airWaveTargets_.clear();
    airWaveEntries_.clear();
    // The index is advanced before use, so -1 makes the first activation take wave 0.
    airWaveIndex_ = -1;
    airWaveDelay_ = 0;
    airWaveIntroPending_ = 0;
    const engine::Camera* camera = Camera();
    airCameraTargetSize_ = camera ? camera->orthographicSize : 0;
    airCameraSizeVelocity_ = 0;
    airCameraSizeTransitionActive_ = false;
    if (StageTargetServices::Current().UsesBossChase(field_.Type)) {
        if (IBossContent* boss = field_.BossContent()) boss->PrepareBossContentCombatLayout();
    }
    if (!UsesWaveList()) return;
    TargetFieldCore& targets = Targets();
    // Nothing unbroken may be picked until its own wave has flown in, so selection starts switched
    // off across the field.
    for (const auto& target : targets.Targets()) {
        if (!target->IsBroken()) targets.SetSelectable(target.get(), false);
    }
    if (field_.AirContentLineStreamMode()) {
        if (IContentLineStream* lineStream = field_.ContentLineStream()) lineStream->ActivateNextContentLineStreamRow();
        return;
    }
    ActivateNextAirShooterWave();
}

// Leaves airWaveIndex_ alone, so the sequence goes on from where it was. The delay must return to
// 0, which CountDownAirWaveDelay reads as not started.
void AirShooterControl::ClearAirWave() {
    airWaveTargets_.clear();
    airWaveEntries_.clear();
    airWaveDelay_ = 0;
}

void AirShooterControl::ParkUnbrokenTargets() {
    TargetFieldCore& targets = Targets();
    const auto list = targets.Targets();
    for (std::size_t i = 0; i < list.size(); ++i) {
        TargetModel& target = *list[i];
        if (target.IsBroken()) continue;
        // The index is added to x so that parked targets stand one unit apart instead of on one
        // point.
        target.SetPosition({ParkedCoordinate + static_cast<float>(i), ParkedCoordinate, 0});
        target.ClearVisualPosition();
        targets.SetSelectable(&target, false);
    }
}

// With the lists empty, an intro that ends later in a wave-list mode finds its target no longer
// current and is ignored.
void AirShooterControl::ReleaseAirShooterWaves() {
    airWaveTargets_.clear();
    airWaveEntries_.clear();
    airWaveIntroPending_ = 0;
    ClearAutoTarget();
}

void AirShooterControl::ActivateNextAirShooterWave() {
    if (!field_.AirFormationWaveMode() || !field_.HasTargetSpawnContext()) return;
    const StageFormationSequence* sequence = field_.AirFormationSequence();
    // A wave whose targets are all gone is skipped in the same frame.
    while (true) {
        ClearAirWave();
        if (!sequence || !sequence->HasContent()) return;
        const int next = airWaveIndex_ + 1;
        // Past the last wave the lists stay empty, and that stops UpdateAirShooterWave from
        // starting another countdown.
        if (next >= static_cast<int>(sequence->Waves().size())) return;
        airWaveIndex_ = next;
        const StageFormationWave& wave = sequence->Waves()[static_cast<std::size_t>(next)];
        FrameWave(wave);
        // Placement reads the camera, so the camera has to be in position before the targets are
        // activated.
        field_.FollowCameraImmediate();
        for (const StageFormationEntry& entry : wave.Entries()) {
            TargetModel* target = EntryTarget(entry);
            if (!target || target->IsBroken()) continue;
            airWaveTargets_.push_back(target->shared_from_this());
            // The pointer does not own the entry, whose storage must stay in place until the lists
            // are cleared.
            airWaveEntries_.push_back(&entry);
        }
        if (airWaveTargets_.empty()) continue;
        ActivateAirShooterWaveTargets(wave.HasBoss());
        return;
    }
}

// A boss entry is resolved by role, any other by its index in the field's target list. A negative
// index turns into a huge unsigned value, so the one range test rejects it too and gives null. The
// boss may come back broken; the caller skips it.
TargetModel* AirShooterControl::EntryTarget(const StageFormationEntry& entry) const {
    const TargetFieldCore& targets = Targets();
    if (entry.IsBoss()) return LastBoss(targets, false);
    const auto index = static_cast<std::size_t>(entry.TargetIndex());
    return index < targets.Targets().size() ? targets.Targets()[index].get() : nullptr;
}

TargetModel* AirShooterControl::LastBoss(const TargetFieldCore& targets, bool aliveOnly) {
    const auto list = targets.Targets();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if ((*it)->IsBoss() && (!aliveOnly || !(*it)->IsBroken())) return it->get();
    }
    return nullptr;
}

// The occupied cells are emptied once and then shared by the wave's placements, so each solver
// call gets the cells recorded so far. Only targets whose intro really started are counted as
// pending.
void AirShooterControl::ActivateAirShooterWaveTargets(bool bossWave) {
    airWaveCells_.Clear();
    airWaveIntroPending_ = 0;
    ClearAutoTarget();
    for (std::size_t i = 0; i < airWaveTargets_.size(); ++i) {
        TargetModel& target = *airWaveTargets_[i];
        if (target.IsBroken() || !airWaveEntries_[i]) continue;
        if (PlaceWaveTarget(target, *airWaveEntries_[i], static_cast<int>(i), bossWave, airWaveCells_)) {
            ++airWaveIntroPending_;
        }
    }
    // With no intro running, no callback would ever release the wave, so it is released here.
    if (airWaveIntroPending_ == 0) ReleaseAirShooterWaveTargets();
    Targets().RebuildGrid();
    field_.UpdateTargetViews(true);
}

// Returns true only when an intro was started, which the caller counts and the completion callback
// counts down again.
bool AirShooterControl::PlaceWaveTarget(TargetModel& target, const StageFormationEntry& entry, int waveSlot,
                                        bool bossWave, OccupiedCells& occupied) {
    engine::Camera* camera = Camera();
    const float radius =
        (target.IsBoss() ? StageFieldTuning::BossTargetSize() : StageFieldTuning::DiagonalTargetSize()) * 0.5f;
    // Placed for the framing the camera eases to, not the size it shows this frame.
    const bool easing = camera && airCameraSizeTransitionActive_;
    const float shownSize = camera ? camera->orthographicSize : 0;
    if (easing) camera->orthographicSize = airCameraTargetSize_;
    const PlayerModel* player = Player();
    const engine::Vector3 finalPosition = StageFormationPlacementSolver::Position(
        camera, &entry, radius, player ? player->Position : field_.StartPosition(), &occupied);
    // The shown size is put back before the entrance is worked out, so the start point fits what
    // is on screen now.
    if (easing) camera->orthographicSize = shownSize;

    TargetIntroMotion motion;
    // TryBuild comes last, so it runs only for an ordinary target of a bossless wave in Idle
    // content. If it declines, the straight entrance below is used.
    const bool curved = field_.Type == ContentType::Idle && !target.IsBoss() && !bossWave &&
                        FormationEntrancePresentation::TryBuild(camera, &entry, finalPosition, waveSlot, motion);
    const engine::Vector3 start =
        curved ? motion.From : WaveIntroStart(camera, finalPosition, radius, waveSlot, bossWave && target.IsBoss());

    TargetView* view = PlaceIntroTarget(target, finalPosition, start);
    if (!view) return false;
    if (curved) {
        view->PlayIntro(motion, IntroCompletedCallback());
    } else {
        // Later slots wait longer: slot 0 starts at once, slot 3 after three delay steps.
        view->PlayIntro(start, StageFieldTuning::AirShooterWaveIntroDuration(),
                        static_cast<float>(waveSlot) * WaveIntroDelayStep, IntroCompletedCallback());
    }
    return true;
}

// The model takes its final position at once while the visual position holds the start, so the
// logic and the picture differ until the intro has played. A null result means there is no view to
// animate.
TargetView* AirShooterControl::PlaceIntroTarget(TargetModel& target, engine::Vector3 finalPosition,
                                                engine::Vector3 start) {
    TargetFieldCore& targets = Targets();
    target.SetPosition(finalPosition);
    target.SetVisualPosition(start);
    targets.SetSelectable(&target, false);
    TargetView* view = field_.AttachTargetView(target);
    // Attaching makes the target selectable; it waits for its intro.
    targets.SetSelectable(&target, false);
    return view;
}

engine::Vector3 AirShooterControl::WaveIntroStart(const engine::Camera* camera, engine::Vector3 finalPosition,
                                                  float radius, int waveSlot, bool bossOfBossWave) const {
    const float distance = StageFieldTuning::AirShooterWaveIntroDistance();
    if (!bossOfBossWave) {
        // Each slot starts one offset step higher than the one before, so slot 2 begins at the
        // distance plus two steps above its place.
        return finalPosition + engine::Vector3::Up() * (distance + static_cast<float>(waveSlot) * WaveIntroOffsetStep);
    }
    if (!camera) return finalPosition + engine::Vector3::Up() * distance;
    // The boss drops in from above the top edge in its own column.
    const float halfHeight = StageCameraView::HalfExtents(camera, finalPosition.z).y;
    const float viewportX = camera->WorldToViewportPoint(finalPosition).x;
    // Viewport y 1 is the top edge, and the radius is turned into a share of the view height. With
    // radius 1 and half height 5 it adds 0.1, giving 1.1 plus the margin. The lower limit of 0.01
    // prevents a division by zero.
    const float viewportY = 1 + BossIntroTopMargin + radius / std::max(2 * halfHeight, 0.01f);
    return StageCameraView::ViewportToWorldOnPlane(camera, viewportX, viewportY, finalPosition.z);
}

// The highest viewport y at which a target's centre still leaves its upper edge inside the view.
// Radius 0.5 and half height 5 give 0.95 less the margin; a target too large for the view is
// clamped to 0.
float AirShooterControl::VisibleTopViewportY(const TargetModel* target) const {
    const engine::Camera* camera = Camera();
    if (!camera || !target) return FullyVisibleTopFallback;
    const float halfHeight = StageCameraView::HalfExtents(camera, target->AimPosition().z).y;
    const float radius = std::max(target->HitRadius(), StageFieldTuning::DiagonalTargetSize() * 0.5f);
    return std::clamp(1 - radius / std::max(2 * halfHeight, 0.01f) - FullyVisibleTopMargin, 0.0f, 1.0f);
}

std::function<void(TargetView&)> AirShooterControl::IntroCompletedCallback() {
    // A pooled view may finish its intro after this control is gone. A handle, unlike a weak pointer, is
    // small and plain enough for the callback to hold it without an allocation.
    return [self = engine::Ref<AirShooterControl>(this)](TargetView& view) {
        if (AirShooterControl* control = self.Get()) control->OnAirShooterWaveIntroCompleted(view);
    };
}

void AirShooterControl::OnAirShooterWaveIntroCompleted(TargetView& view) {
    const TargetModel* target = view.Model();
    // Null has to be tested here, because IsCurrentAirShooterWaveTarget answers true for it. The
    // last test drops a late callback from an earlier wave.
    if (!target || target->IsBroken() || !IsCurrentAirShooterWaveTarget(target)) return;
    const int pending = airWaveIntroPending_;
    airWaveIntroPending_ = std::max(pending - 1, 0);
    // The count before the decrement decides: 2 leaves one intro to wait for, 1 releases the wave.
    // A further callback at 0 releases again, which only repeats the refresh.
    if (pending <= 1) ReleaseAirShooterWaveTargets();
}

// Selectability changes first; the automatic target and the selector cache were chosen under the
// old state and are dropped after it.
void AirShooterControl::ReleaseAirShooterWaveTargets() {
    RefreshAirShooterWaveSelectableTargets();
    ClearAutoTarget();
    field_.ClearTargetSelectorCache();
    Targets().RebuildGrid();
}

void AirShooterControl::RefreshAirShooterWaveSelectableTargets() {
    TargetFieldCore& targets = Targets();
    for (const auto& target : airWaveTargets_) {
        if (target->IsBroken()) continue;
        // A target still outside the full view stays unselectable even though its intro is over.
        const bool visible = IsAirShooterTargetFullyVisible(target.get());
        if (targets.IsSelectable(target.get()) != visible) targets.SetSelectable(target.get(), visible);
    }
}

void AirShooterControl::UpdateAirShooterWave(float dt) {
    // The empty test is needed because an empty wave also has no living target and would otherwise
    // start the countdown.
    if (!field_.AirFormationWaveMode() || airWaveTargets_.empty() || AirWaveHasAliveTargets()) return;
    if (CountDownAirWaveDelay(dt)) ActivateNextAirShooterWave();
}

bool AirShooterControl::CountDownAirWaveDelay(float dt) {
    // The countdown starts in the frame that finds the wave broken.
    airWaveDelay_ = airWaveDelay_ <= 0 ? StageFieldTuning::AirShooterWaveDelay() - dt : airWaveDelay_ - dt;
    return airWaveDelay_ <= 0;
}

bool AirShooterControl::AirWaveHasAliveTargets() const {
    return std::any_of(airWaveTargets_.begin(), airWaveTargets_.end(),
                       [](const auto& target) { return !target->IsBroken(); });
}

bool AirShooterControl::IsCurrentAirShooterWaveTarget(const TargetModel& target) const {
    return IsCurrentAirShooterWaveTarget(&target);
}

// Outside the wave-list modes membership does not restrict anything, so any target counts as
// current, and so does null.
bool AirShooterControl::IsCurrentAirShooterWaveTarget(const TargetModel* target) const {
    if (!target || !UsesWaveList()) return true;
    return std::any_of(airWaveTargets_.begin(), airWaveTargets_.end(),
                       [target](const auto& member) { return member.get() == target; });
}

}  // namespace quorbit
