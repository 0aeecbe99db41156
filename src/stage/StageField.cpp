/*
 * Builds the field with its default collaborators, turns a stage description into clamped
 * settings, and reports progress and the camera path. Configure is the centre: it copies the
 * description into members, lets the air-shooter overrides rewrite them for every layout but
 * Circular, then hands the result to the target layout. The overrides consult the services and the
 * camera, so the services and the content type must be in place before Configure runs. Progress
 * and CameraPath only read the current state.
 */
#include "stage/StageField.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include "engine/scene/ComponentRegistry.h"
#include "stage/DefaultStageFieldServices.h"
#include "stage/IBossContent.h"
#include "stage/IContentLineStream.h"
#include "stage/IInvasionContent.h"
#include "stage/IMilkyWayContent.h"
#include "stage/IStageFieldServices.h"
#include "stage/backdrop/IStageBackdropLayout.h"
#include "world/camera/GameplayCamera.h"
#include "world/camera/StageCameraView.h"
#include "world/config/StageFieldTuning.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

ENGINE_REGISTER_COMPONENT(StageField, "StageField");

// backdropLayout_ is declared before backgroundController_ in the class, and must stay so: the
// controller is constructed from a reference to it, and members are built in declaration order and
// destroyed in reverse. The default services let Configure and Progress work when SetServices was
// never called.
StageField::StageField()
    : backdropLayout_(MakeBackdropLayout()),
      backgroundController_(*backdropLayout_),
      targets_(2.5f),
      services_(std::make_shared<DefaultStageFieldServices>()) {}

// Defined here because the header only forward-declares IStageBackdropLayout, and destroying its
// unique_ptr needs the complete type.
StageField::~StageField() = default;

// Must not be given null: Progress and the air-shooter overrides dereference services_ unchecked.
void StageField::SetServices(std::shared_ptr<IStageFieldServices> services) { services_ = std::move(services); }
void StageField::SetActorControllerFactory(CombatActorControllerFactory factory) { actorFactory_ = std::move(factory); }
void StageField::SetAirShooterControl(std::shared_ptr<IAirShooterControl> control) { airShooter_ = std::move(control); }
void StageField::SetCameraFollow(std::shared_ptr<IStageCameraFollow> follow) { cameraFollow_ = std::move(follow); }
void StageField::SetBossContent(std::shared_ptr<IBossContent> boss) { bossContent_ = std::move(boss); }
void StageField::SetInvasionContent(std::shared_ptr<IInvasionContent> invasion) {
    invasionContent_ = std::move(invasion);
}
void StageField::SetMilkyWayContent(std::shared_ptr<IMilkyWayContent> milkyWay) {
    milkyWayContent_ = std::move(milkyWay);
}
void StageField::SetContentLineStream(std::shared_ptr<IContentLineStream> lineStream) {
    contentLineStream_ = std::move(lineStream);
}

void StageField::SetFields(const nlohmann::json& fields) {
    // A missing key keeps the current setting; a value that does not convert to bool makes the
    // JSON library throw.
    logPlayerStateChanges_ = fields.value("logPlayerStateChanges", logPlayerStateChanges_);
}

float StageField::Progress() const {
    if (Type == ContentType::Invasion) return services_->InvasionProgress01();
    if (Type == ContentType::Boss) {
        const auto targets = targets_.Targets();
        const auto boss = std::find_if(targets.begin(), targets.end(), [](const auto& t) { return t->IsBoss(); });
        // With no boss among the targets the progress is 0, not an error.
        return boss == targets.end() ? 0.0f : (*boss)->HealthRatio();
    }
    return targets_.HealthProgress();
}

void StageField::Configure(const StageFieldConfig& config) {
    direction_ = config.Direction;
    layout_ = config.Layout;
    // Spacings keep a floor of 0.1 and counts below a floor of 1, so a description with zeros or
    // negatives still yields a usable grid.
    diagonalTargetXSpacing_ = std::max(config.TargetXSpacing, 0.1f);
    diagonalTargetYSpacing_ = std::max(config.TargetYSpacing, 0.1f);
    gridColumns_ = std::max(config.GridColumns, 1);
    targetJitterX_ = std::max(config.TargetJitterX, 0.0f);
    targetJitterY_ = std::max(config.TargetJitterY, 0.0f);
    targetRowOffset_ = std::max(config.TargetRowOffset, 0.0f);
    // This and the loose-row flag do not come from the description. They are reset here so that
    // values left by an earlier air-shooter configuration do not carry over to a Circular one.
    targetMinSeparation_ = StageFieldTuning::DefaultTargetMinSeparation();
    useLooseTargetRows_ = false;
    targetSetupFailed_ = false;
    hasBoss_ = config.HasBoss;
    targetFirstInset_ = std::max(config.TargetFirstInset, 0.0f);
    targetZoneColumns_ = std::max(config.TargetZoneColumns, 1);
    targetZoneRows_ = std::max(config.TargetZoneRows, 1);
    targetZoneMonsters_ = std::max(config.TargetZoneMonsters, 1);
    targetCount_ = std::max(config.TargetCount, 0);
    useTargetZones_ = config.UseTargetZones;
    targetZoneOverlap_ = std::clamp(config.TargetZoneOverlap, 0.0f, 1.0f);
    targetIntroSpreadX_ = std::max(config.TargetIntroSpreadX, 0.0f);
    targetIntroSpreadY_ = std::max(config.TargetIntroSpreadY, 0.0f);
    targetIntroTriggerDistance_ = std::max(config.TargetIntroTriggerDistance, 0.0f);
    targetIntroDuration_ = std::max(config.TargetIntroDuration, 0.01f);
    // A stagger of 0 is allowed: every intro starts together.
    targetIntroStagger_ = std::max(config.TargetIntroStagger, 0.0f);
    stage_ = config.Stage;
    playerContactDamage_ = config.PlayerContactDamage;
    useDiagonalRightLayout_ = config.UseDiagonalRightLayout;
    followPlayerX_ = config.FollowPlayerX;
    // Not clamped: zero or less makes the field untimed, since IsTimed asks for a value above 0.
    timeLimit_ = config.TimeLimit;
    // A CombatStage below 1 means "use Stage": CombatStage 0 with Stage 12 gives 12, and with
    // Stage 0 the outer max gives 1. stage_ itself keeps the raw number that StageIndex reports.
    combatStage_ = std::max(config.CombatStage >= 1 ? config.CombatStage : config.Stage, 1);
    // Runs after all members are assigned, because it adjusts several of them with min and max,
    // and before the layout is configured, because the layout receives the members as they stand
    // at that point.
    if (AirShooterMode()) ApplyAirShooterOverrides();

    // Stage takes combatStage_ here, so the layout can follow a different number from the one
    // StageIndex reports.
    targetLayout_.Configure({.Direction = direction_,
                             .Layout = layout_,
                             .TargetCount = targetCount_,
                             .HasBoss = hasBoss_,
                             .Stage = combatStage_,
                             .UseDiagonalRightLayout = useDiagonalRightLayout_,
                             .GridColumns = gridColumns_,
                             .TargetXSpacing = diagonalTargetXSpacing_,
                             .TargetYSpacing = diagonalTargetYSpacing_,
                             .TargetJitterX = targetJitterX_,
                             .TargetJitterY = targetJitterY_,
                             .TargetRowOffset = targetRowOffset_,
                             .TargetMinSeparation = targetMinSeparation_,
                             .TargetFirstInset = targetFirstInset_,
                             .UseLooseRows = useLooseTargetRows_,
                             .UseTargetZones = useTargetZones_,
                             .TargetZoneColumns = targetZoneColumns_,
                             .TargetZoneRows = targetZoneRows_,
                             .TargetZoneMonsters = targetZoneMonsters_,
                             .TargetZoneOverlap = targetZoneOverlap_});
}

// Replaces the direction, layout and column count outright, but treats some other settings as
// limits, so a description can still shape them within those.
void StageField::ApplyAirShooterOverrides() {
    useDiagonalRightLayout_ = false;
    playerContactDamage_ = false;
    followPlayerX_ = false;
    useTargetZones_ = false;
    direction_ = StageDirection::Up;
    layout_ = StageFieldLayout::Column;
    gridColumns_ = AirShooterGridColumns(MainCamera());
    diagonalTargetXSpacing_ = std::max(diagonalTargetXSpacing_, StageFieldTuning::AirShooterTargetRowSpacing());
    diagonalTargetYSpacing_ = std::max(diagonalTargetYSpacing_, StageFieldTuning::AirShooterTargetColumnSpacing());
    targetRowOffset_ = 0;
    // Sideways jitter gets a minimum and the other a maximum: a description with 0.05 and 0.6 ends
    // up with 0.18 and 0.42.
    targetJitterX_ = std::max(targetJitterX_, 0.18f);
    targetJitterY_ = std::min(targetJitterY_, 0.42f);
    targetMinSeparation_ = StageFieldTuning::AirShooterTargetMinSeparation();
    useLooseTargetRows_ = true;
    targetFirstInset_ = std::max(targetFirstInset_, StageFieldTuning::AirShooterFirstTargetInset());
    targetIntroSpreadX_ = std::min(targetIntroSpreadX_, 0.45f);
    targetIntroSpreadY_ = std::min(targetIntroSpreadY_, 1.4f);
    // Must stay after the general overrides, since it undoes some of them: a line stream takes the
    // content's own column count, or 6, and drops the jitter and loose rows so that its rows stay
    // regular.
    if (services_->UsesLineStream(Type)) {
        gridColumns_ = services_->Columns(Type, 6);
        useLooseTargetRows_ = false;
        useTargetZones_ = false;
        targetJitterX_ = 0;
        targetJitterY_ = 0;
        targetRowOffset_ = 0;
    }
}

int StageField::AirShooterGridColumns(const engine::Camera* camera) {
    if (!camera) return 4;
    const float halfWidth = StageCameraView::HalfExtents(camera, 0).x;
    // The visible width less 0.7, never under 0.1 and capped at the gameplay maximum: a half width
    // of 3 leaves 5.3 if the cap allows it.
    const float usable = std::min(StageFieldTuning::TargetGameplayMaxWidth(), std::max(2 * halfWidth - 0.7f, 0.1f));
    // Five columns have four gaps between their centres, plus half a target at either end, hence
    // one whole target size.
    const float fiveColumns =
        4 * StageFieldTuning::AirShooterTargetColumnSpacing() + StageFieldTuning::DiagonalTargetSize();
    return usable >= fiveColumns ? 5 : 4;
}

engine::Camera* StageField::MainCamera() {
    // The reference is cached, so GameplayCamera is asked again only while it is empty; the result
    // may still be null, which AirShooterGridColumns answers with 4 columns.
    if (!camera_) camera_ = GameplayCamera::Main();
    return camera_.Get();
}

// Built anew on each call, so it follows later configuration. The floor stays empty until
// hasFloorArea_ is set, which keeps a default floorArea_ from passing for a real one.
StageCameraPath StageField::CameraPath() const {
    return {.Direction = PathDirection(),
            .Circular = Circular(),
            .DiagonalLayout = useDiagonalRightLayout_,
            .HorizontalPath = HorizontalPath(),
            .FollowPlayerX = followPlayerX_,
            .FloorArea = hasFloorArea_ ? std::optional(floorArea_) : std::nullopt};
}

}  // namespace quorbit
