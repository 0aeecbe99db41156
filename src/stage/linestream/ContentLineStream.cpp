/*
 * Plays the stage's target list row by row through the air shooter's wave list. Activation picks
 * the next row, places its targets and starts their intros; the update slides a released line on
 * pushing contents, waits until no target is alive and the wave delay has run down, then activates
 * again. The row number is kept in the air shooter as its wave index, so an index of -1 leads to
 * row 0. Activation and update both branch off early for the milky way and the invasion.
 */
#include "stage/linestream/ContentLineStream.h"

#include <algorithm>
#include <string>
#include <utility>

#include "actors/PlayerModel.h"
#include "engine/camera/Camera.h"
#include "presentation/TargetView.h"
#include "stage/IInvasionContent.h"
#include "stage/IMilkyWayContent.h"
#include "stage/IStageFieldServices.h"
#include "stage/StageField.h"
#include "stage/airshooter/AirShooterControl.h"
#include "world/camera/ResolutionIndependentMovement.h"
#include "world/camera/StageCameraView.h"
#include "world/config/StageFieldTuning.h"
#include "world/targets/TargetFieldCore.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

ContentLineStream::ContentLineStream(StageField& field, std::shared_ptr<AirShooterControl> airShooter)
    : field_(field), airShooter_(std::move(airShooter)) {}

// At least one column: with none, every row would start at index 0 and be empty, and the search
// for the next row would not advance.
int ContentLineStream::Columns() const { return std::max(field_.Services().Columns(field_.Type, DefaultColumns), 1); }

void ContentLineStream::ActivateNextContentLineStreamRow() {
    while (field_.AirContentLineStreamMode() && field_.HasTargetSpawnContext()) {
        if (field_.Type == ContentType::MilkyWay) {
            if (IMilkyWayContent* milkyWay = field_.MilkyWayContent()) milkyWay->InitializeMilkyWayMatryoshka();
            return;
        }
        airShooter_->ClearAirWave();
        // The invasion's own activation sets the index to 0, so this branch is taken only while
        // its stream has not begun.
        if (field_.Type == ContentType::Invasion && airShooter_->AirWaveIndex() < 0) {
            if (IInvasionContent* invasion = field_.InvasionContent()) invasion->ActivateContinuousInvasionStream();
            return;
        }
        const int row = airShooter_->AirWaveIndex() + 1;
        // Stored before the row is examined, so when the row has no unbroken target the next turn
        // of the loop moves on to the one after it.
        airShooter_->SetAirWaveIndex(row);
        const int columns = Columns();
        const auto targets = field_.Targets().Targets();
        const auto first = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns);
        // With 14 targets and 6 columns, row 2 starts at 12 and ends at min(18, 14), a short line
        // of two. Row 3 would start at 18, so the call ends here with the wave empty, and the
        // update returns early on an empty wave.
        if (first >= targets.size()) return;
        const std::size_t end = std::min(first + static_cast<std::size_t>(columns), targets.size());
        auto& line = airShooter_->MutableAirWaveTargets();
        for (std::size_t i = first; i < end; ++i) {
            // Survivors close up, because a slot is the place in this list and not in the row:
            // with the second of six broken, the other five take slots 0 to 4 and slot 5 stays
            // free.
            if (!targets[i]->IsBroken()) line.push_back(targets[i]);
        }
        if (!line.empty()) {
            ActivateContentLineTargets(columns);
            return;
        }
    }
}

void ContentLineStream::ActivateContentLineTargets(int columns) {
    field_.FollowCameraImmediate();
    const IStageFieldServices& services = field_.Services();
    const float hold = std::clamp(services.HoldViewportY(field_.Type, DefaultHoldViewportY), 0.0f, 1.0f);
    const float duration = services.IntroDuration(field_.Type);
    airShooter_->ClearAutoTarget();
    TargetFieldCore& targets = field_.AirShooterTargets();
    int pending = 0;
    const auto& line = airShooter_->AirWaveTargets();
    for (std::size_t i = 0; i < line.size(); ++i) {
        TargetModel& target = *line[i];
        const int slot = static_cast<int>(i);
        const engine::Vector3 finalPosition = ContentLinePosition(slot, columns, hold);
        // A hold above the visible top starts at the hold itself.
        const float top = airShooter_->VisibleTopViewportY(&target);
        const engine::Vector3 start = ContentLinePosition(slot, columns, std::max(hold, top));
        TargetView* view = airShooter_->PlaceIntroTarget(target, finalPosition, start);
        // A target without a view has no intro to complete. Counting it would leave the release
        // waiting for a callback that is not coming.
        if (!view) continue;
        ++pending;
        // Slot 0 starts without delay and each later slot one step after its neighbour, so the
        // line comes in from left to right.
        view->PlayIntro(start, duration, static_cast<float>(slot) * AirShooterControl::WaveIntroDelayStep,
                        airShooter_->IntroCompletedCallback());
    }
    airShooter_->SetAirWaveIntroPending(pending);
    // With no intro started, no callback will release the line, so it is released here.
    if (pending == 0) airShooter_->ReleaseAirShooterWaveTargets();
    targets.RebuildGrid();
    field_.UpdateTargetViews(true);
}

engine::Vector3 ContentLineStream::ContentLinePosition(int slot, int count, float viewportY) {
    const engine::Camera* camera = field_.MainCamera();
    if (!camera) return field_.StartPosition() + engine::Vector3::Up() * StageFieldTuning::AirShooterFirstTargetInset();
    const HorizontalRange band = ResolutionIndependentMovement::ResponsiveHorizontalViewport(
        camera, StageFieldTuning::AirShooterSpawnViewportLeft(), StageFieldTuning::AirShooterSpawnViewportRight());
    // A band from 0.1 to 0.9 with 4 slots gives a share of 0.2, which puts slot 0 at x = 0.2 and
    // slot 3 at 0.8. The floors keep the share positive and the divisor at 1 or more.
    const float share = std::max(band.Right - band.Left, 0.001f) / static_cast<float>(std::max(count, 1));
    const float x = band.Left + (static_cast<float>(slot) + 0.5f) * share;
    return StageCameraView::ViewportToWorldOnPlane(camera, x, viewportY, 0);
}

void ContentLineStream::UpdateContentLineStream(float dt) {
    if (!field_.AirContentLineStreamMode() || airShooter_->AirWaveTargets().empty()) return;
    if (field_.Type == ContentType::Invasion) {
        if (IInvasionContent* invasion = field_.InvasionContent()) invasion->UpdateInvasionSpawning(dt);
        return;
    }
    if (field_.Type == ContentType::MilkyWay) {
        if (IMilkyWayContent* milkyWay = field_.MilkyWayContent()) milkyWay->UpdateMilkyWayMatryoshka(dt);
        return;
    }
    // A line that failed the stage still has the target that passed the fail line.
    if (field_.Services().PushesLineToBottom(field_.Type)) MoveActiveContentLine(dt);
    // The order of the two tests matters: the delay counts down only in updates that find no
    // target alive, so it does not run while the line is still being fought.
    if (airShooter_->AirWaveHasAliveTargets() || !airShooter_->CountDownAirWaveDelay(dt)) return;
    ActivateNextContentLineStreamRow();
}

void ContentLineStream::MoveActiveContentLine(float dt) {
    const float speed = field_.Services().MoveSpeed(field_.Type, DefaultMoveSpeed);
    // A speed of 0 or less holds the line and skips the fail test as well, so a standing line does
    // not fail the stage from here.
    if (speed <= 0) return;
    const float failLine = FailViewportY();
    const engine::Camera* camera = field_.MainCamera();
    TargetFieldCore& targets = field_.AirShooterTargets();
    bool moved = false;
    // Targets still flying their intro are not selectable: a line slides once it is released.
    for (const auto& target : airShooter_->AirWaveTargets()) {
        if (target->IsBroken() || !targets.IsSelectable(target.get())) continue;
        // Depth goes into the conversion, so the speed is worked out for each target from its own
        // z.
        const float worldSpeed = ResolutionIndependentMovement::VerticalWorldSpeed(camera, target->Position().z, speed);
        target->SetPosition(target->Position() - engine::Vector3::Up() * (worldSpeed * dt));
        moved = true;
        // Viewport height grows upward, so at or below the line counts as passed. Without a camera
        // the line still slides, but its height cannot be tested.
        if (camera && camera->WorldToViewportPoint(target->AimPosition()).y <= failLine) {
            field_.FailStage(std::string(FailedLabel));
            return;
        }
    }
    if (moved) targets.RebuildGrid();
}

// Worked out anew for each move of the line, because the player's current height goes into the
// answer.
float ContentLineStream::FailViewportY() {
    const engine::Camera* camera = field_.MainCamera();
    ICombatActorController* actors = field_.Actors();
    const PlayerModel* player = actors ? actors->Player() : nullptr;
    // Off the viewport when there is no player to place on it.
    const float playerViewportY = camera && player ? camera->WorldToViewportPoint(player->Position).y : -1.0f;
    return field_.Services().ResolveFailViewportY(field_.Type, playerViewportY, DefaultFailViewportY);
}

}  // namespace quorbit
