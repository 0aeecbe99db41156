/*
 * Flattens the sections of the stage configuration into static getters, so that a caller can ask
 * for one number without knowing its section. A getter takes its section through Config, which
 * loads and validates the asset on first use, and hands one value back; no value is stored here. A
 * cache reset therefore shows at the next read, and the first getter called after it is the one
 * that may throw. Only the automatic air-shooter speed adds a calculation of its own, defined in
 * the source file.
 */
#pragma once
// The one read-only access point of every stage-field number. Each read goes through
// StageRuntimeConfig::Load() (a cache lookup after the first), so it always sees the asset's current
// values and lets Load's errors (missing asset, failed validation) pass to the caller.

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "world/config/StageRuntimeConfig.h"

namespace quorbit {

// The state behind the getters is the cached instance of StageRuntimeConfig, shared by all
// callers. Validate checks the ranges of the pool sizes and the spawn band only, so a caller of
// another getter must not assume a range for its value.
class StageFieldTuning {
public:
    // All members are static, so an instance would carry nothing.
    StageFieldTuning() = delete;

    // Alternative positions the target layout tries for a target placed too close to another.
    static constexpr int TargetSeparationAttempts = 16;

    // The reference points into the cached instance and may end with it at
    // StageRuntimeConfig::ResetCache. Take it anew for each use instead of keeping it; the section
    // references below have the same lifetime.
    static const StageRuntimeConfig& Config() { return StageRuntimeConfig::Load(); }
    // Taking the section once suits code that needs many of its values, as
    // StageFieldConfig::Create does; each single getter goes through Load again.
    static const StageLayoutRuntimeSettings& Layout() { return Config().Layout(); }
    static const StageCameraRuntimeSettings& Camera() { return Config().Camera(); }
    static const StageFlowRuntimeSettings& Flow() { return Config().Flow(); }
    static const StagePoolRuntimeSettings& Pool() { return Config().Pool(); }
    // Shorter name for the section the asset stores as "_airShooter".
    static const AirShooterRuntimeSettings& Shooter() { return Config().AirShooter(); }
    static const StageVisualRuntimeSettings& Visual() { return Config().Visual(); }

    // Layout.
    static float StepDistance() { return Layout().StepDistance; }
    static float ContactRange() { return Layout().ContactRange; }
    static float ScalePerStage() { return Layout().ScalePerStage; }
    static int DiagonalTargetsPerLine() { return Layout().DiagonalTargetsPerLine; }
    static int DiagonalLineCount() { return Layout().DiagonalLineCount; }
    // StageFieldConfig::Create copies the default grid spacing, jitter and row offset into each
    // record it makes. A changed asset reaches records created afterwards, not those already made.
    static float DefaultTargetGridXSpacing() { return Layout().DefaultTargetGridXSpacing; }
    static float DefaultTargetGridYSpacing() { return Layout().DefaultTargetGridYSpacing; }
    static float DefaultTargetJitterX() { return Layout().DefaultTargetJitterX; }
    static float DefaultTargetJitterY() { return Layout().DefaultTargetJitterY; }
    static float DefaultTargetRowOffset() { return Layout().DefaultTargetRowOffset; }
    // StageFieldConfig has no field for this, so a mode cannot set it for one stage through its
    // record. The same holds for the stream values below.
    static float DefaultTargetMinSeparation() { return Layout().DefaultTargetMinSeparation; }
    static int DefaultStreamTargetsPerRow() { return Layout().DefaultStreamTargetsPerRow; }
    static float TargetGameplayMaxWidth() { return Layout().TargetGameplayMaxWidth; }
    static float DefaultStreamColumnSpacing() { return Layout().DefaultStreamColumnSpacing; }
    static float DefaultStreamRowSpacing() { return Layout().DefaultStreamRowSpacing; }
    static float DefaultStreamColumnJitter() { return Layout().DefaultStreamColumnJitter; }
    static float DefaultStreamRowJitter() { return Layout().DefaultStreamRowJitter; }
    // The zone values go into a record together with UseTargetZones set to true, so a stage from
    // StageFieldConfig::Create uses zones unless its caller turns them off.
    static int DefaultTargetZoneColumns() { return Layout().DefaultTargetZoneColumns; }
    static int DefaultTargetZoneRows() { return Layout().DefaultTargetZoneRows; }
    static int DefaultTargetZoneMonsters() { return Layout().DefaultTargetZoneMonsters; }
    static float DefaultTargetZoneOverlap() { return Layout().DefaultTargetZoneOverlap; }
    // The intro values are also copied into the record by StageFieldConfig::Create, where a mode
    // can replace them for one stage.
    static float DefaultTargetIntroSpreadX() { return Layout().DefaultTargetIntroSpreadX; }
    static float DefaultTargetIntroSpreadY() { return Layout().DefaultTargetIntroSpreadY; }
    static float DefaultTargetIntroTriggerDistance() { return Layout().DefaultTargetIntroTriggerDistance; }
    static float DefaultTargetIntroDuration() { return Layout().DefaultTargetIntroDuration; }
    static float DefaultTargetIntroStagger() { return Layout().DefaultTargetIntroStagger; }
    // Becomes the GridColumns of a record made by StageFieldConfig::Create.
    static int DefaultGridColumns() { return Layout().DefaultGridColumns; }
    static float DiagonalFloorHorizontalMargin() { return Layout().DiagonalFloorHorizontalMargin; }
    static float DiagonalFloorVerticalMargin() { return Layout().DiagonalFloorVerticalMargin; }
    static float FixedFloorWidth() { return Layout().FixedFloorWidth; }
    static float FixedFloorHeight() { return Layout().FixedFloorHeight; }
    static float DiagonalTargetSize() { return Layout().DiagonalTargetSize; }
    static float BossTargetSize() { return Layout().BossTargetSize; }
    static float DiagonalTargetVerticalPadding() { return Layout().DiagonalTargetVerticalPadding; }
    static float DiagonalPlayerStartInset() { return Layout().DiagonalPlayerStartInset; }
    // StageFieldConfig::Create does not copy this one; its TargetFirstInset comes from
    // VerticalFirstTargetInset.
    static float DiagonalFirstTargetInset() { return Layout().DiagonalFirstTargetInset; }
    static float DiagonalLastTargetInset() { return Layout().DiagonalLastTargetInset; }
    static float DiagonalCleanupWaveWidth() { return Layout().DiagonalCleanupWaveWidth; }
    static float VerticalCleanupWaveWidthFactor() { return Layout().VerticalCleanupWaveWidthFactor; }
    static float VerticalPlayerStartY() { return Layout().VerticalPlayerStartY; }
    // The starting value of TargetFirstInset in a record from StageFieldConfig::Create, whatever
    // the stage's direction.
    static float VerticalFirstTargetInset() { return Layout().VerticalFirstTargetInset; }
    static float VerticalLastTargetInset() { return Layout().VerticalLastTargetInset; }
    static float CircleRadius() { return Layout().CircleRadius; }
    static float VerticalFloorMargin() { return Layout().VerticalFloorMargin; }

    // Camera.
    static float CameraSize() { return Camera().Size; }
    static float CameraForwardOffset() { return Camera().ForwardOffset; }
    static float CameraSmoothTime() { return Camera().SmoothTime; }
    static float CameraMaxSpeed() { return Camera().MaxSpeed; }
    // The air-shooter names in this group belong to the camera section, so their values are stored
    // under "_camera" and not under "_airShooter".
    static float AirShooterPlayerViewportY() { return Camera().AirShooterPlayerViewportY; }
    static float AirShooterCameraFov() { return Camera().AirShooterFov; }
    static float AirShooterCameraDistance() { return Camera().AirShooterDistance; }
    static float AirShooterCameraMinDistance() { return Camera().AirShooterMinDistance; }
    static float AirShooterCameraMaxDistance() { return Camera().AirShooterMaxDistance; }
    static float CombatTargetLeadRatio() { return Camera().CombatTargetLeadRatio; }
    static float CombatTargetLeadMaxViewport() { return Camera().CombatTargetLeadMaxViewport; }
    static float CombatTargetLeadReleaseDelay() { return Camera().CombatTargetLeadReleaseDelay; }
    // The boss intro's zoom scales and durations are camera values too; the flow section holds
    // none of them.
    static float BossIntroZoomOutScale() { return Camera().BossIntroZoomOutScale; }
    static float BossCombatZoomScale() { return Camera().BossCombatZoomScale; }
    static float BossIntroZoomDuration() { return Camera().BossIntroZoomDuration; }
    static float BossIntroDropDuration() { return Camera().BossIntroDropDuration; }
    static float BossIntroSquashDuration() { return Camera().BossIntroSquashDuration; }
    static float BossIntroHoldDuration() { return Camera().BossIntroHoldDuration; }
    static float BossIntroReturnDuration() { return Camera().BossIntroReturnDuration; }
    static float BossIntroCameraFocusRatio() { return Camera().BossIntroCameraFocusRatio; }

    // Flow.
    static float StageClearPause() { return Flow().ClearPause; }
    // The flow section's own names lack the Stage prefix: this value is ClearExitDistance there
    // and "_clearExitDistance" in the asset.
    static float StageClearExitDistance() { return Flow().ClearExitDistance; }
    static float StageClearExitDuration() { return Flow().ClearExitDuration; }
    static float BossHpGrowth() { return Flow().BossHpGrowth; }
    static float TargetReleaseDelay() { return Flow().TargetReleaseDelay; }

    // Pool.
    static int BaseProjectilePoolSize() { return Pool().BaseProjectilePoolSize; }
    // Between 1 and 1024, since Load refuses a configuration outside that range. The projectile
    // pool size above is held to 1 to 4096 in the same way.
    static int BaseTargetViewPoolSize() { return Pool().BaseTargetViewPoolSize; }
    // Held to 0 to 1024 by Load, so unlike the two base sizes it may be 0.
    static int TargetViewPoolExtra() { return Pool().TargetViewPoolExtra; }
    // Calls a method of the pool section instead of reading a field, so a change to this count
    // starts there.
    static int MaxActiveTargetViewCount() { return Pool().MaxActiveTargetViewCount(); }

    // Air shooter.
    static float AirShooterHorizontalSmoothTime() { return Shooter().HorizontalSmoothTime; }
    static float AirShooterAutoSmoothTime() { return Shooter().AutoSmoothTime; }
    static float AirShooterAutoRetargetTime() { return Shooter().AutoRetargetTime; }
    static float AirShooterAutoBehindAllowance() { return Shooter().AutoBehindAllowance; }
    static float AirShooterBossAutoAimDelay() { return Shooter().BossAutoAimDelay; }
    // Stored in the air-shooter section although its name lacks the prefix.
    static float BossChaseStrafeBaseSpeed() { return Shooter().BossChaseStrafeBaseSpeed; }
    static float AirShooterScreenPadding() { return Shooter().ScreenPadding; }
    static float AirShooterLineWidth() { return Shooter().LineWidth; }
    static float AirShooterCompanionLineWidthMultiplier() { return Shooter().CompanionLineWidthMultiplier; }
    static float AirShooterLineVisualFallback() { return Shooter().LineVisualFallback; }
    // The air shooter keeps its own row, column, separation and first-target numbers. They are
    // separate from the layout section's values, so changing one set leaves the other as it is.
    static float AirShooterTargetRowSpacing() { return Shooter().TargetRowSpacing; }
    static float AirShooterTargetColumnSpacing() { return Shooter().TargetColumnSpacing; }
    static float AirShooterTargetMinSeparation() { return Shooter().TargetMinSeparation; }
    static float AirShooterFirstTargetInset() { return Shooter().FirstTargetInset; }
    // Load guarantees 0 ≤ left < right ≤ 1 for this value and the next, so right - left is above
    // 0. The pair 0.2 and 0.8 passes, while 0.5 and 0.5 is refused.
    static float AirShooterSpawnViewportLeft() { return Shooter().SpawnViewportLeft; }
    static float AirShooterSpawnViewportRight() { return Shooter().SpawnViewportRight; }
    static float AirShooterSpawnAreaWorldWidth() { return Shooter().SpawnAreaWorldWidth; }
    static float AirShooterWaveDelay() { return Shooter().WaveDelay; }
    static float AirShooterWaveIntroDistance() { return Shooter().WaveIntroDistance; }
    static float AirShooterWaveIntroDuration() { return Shooter().WaveIntroDuration; }
    static float AirShooterFormationWobbleX() { return Shooter().FormationWobbleX; }
    static float AirShooterFormationWobbleY() { return Shooter().FormationWobbleY; }

    // Visual.
    static engine::Vector3 DiagonalRightDirection() { return Visual().DiagonalRightDirection(); }
    // Returned by value, so a caller may keep the colour across a cache reset.
    static engine::Color PlayerColor() { return Visual().PlayerColor; }
    static engine::Color PlayerBoostColor() { return Visual().PlayerBoostColor; }

    // The reference speed of automatic air-shooter movement. During the idle catch-up it is 8 over the
    // engines' move-speed multiplier (at least 0.01), so that the field's later multiplication gives 8;
    // otherwise the section's DefaultAutoMaxSpeed. The first form reads the boost and the engines.
    static float AirShooterAutoMaxSpeed();
    // Takes the catch-up state and the multiplier as arguments, so a caller can ask for a state
    // other than the current one. Outside the catch-up the multiplier has no effect.
    static float AirShooterAutoMaxSpeed(bool idleCatchUpActive, float engineMoveSpeedMultiplier);
};

}  // namespace quorbit
