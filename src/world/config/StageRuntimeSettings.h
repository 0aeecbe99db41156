#pragma once
// The six sections of the stage runtime configuration, each with the defaults the field is designed
// around. Lengths are world units, times seconds, viewport values fractions of the screen (0 left or
// bottom, 1 right or top). Nothing here is checked: readers clamp where they must.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace quorbit {

// Target layout spacings, floor sizes and target sizes.
struct StageLayoutRuntimeSettings {
    float StepDistance = 1.2f;
    float ContactRange = 2.6f;
    float ScalePerStage = 0.5f;
    int DiagonalTargetsPerLine = 10;
    int DiagonalLineCount = 20;
    float DefaultTargetGridXSpacing = 1.05f;
    float DefaultTargetGridYSpacing = 0.75f;
    float DefaultTargetJitterX = 0.35f;
    float DefaultTargetJitterY = 0.25f;
    float DefaultTargetRowOffset = 0.35f;
    float DefaultTargetMinSeparation = 0.9f;
    int DefaultStreamTargetsPerRow = 5;
    float TargetGameplayMaxWidth = 6.3f;
    float DefaultStreamColumnSpacing = 1.45f;
    float DefaultStreamRowSpacing = 1.55f;
    float DefaultStreamColumnJitter = 0.18f;
    float DefaultStreamRowJitter = 0.12f;
    int DefaultTargetZoneColumns = 3;
    int DefaultTargetZoneRows = 3;
    int DefaultTargetZoneMonsters = 5;
    float DefaultTargetZoneOverlap = 0.35f;
    float DefaultTargetIntroSpreadX = 2.4f;
    float DefaultTargetIntroSpreadY = 3.2f;
    float DefaultTargetIntroTriggerDistance = 15;
    float DefaultTargetIntroDuration = 0.42f;
    float DefaultTargetIntroStagger = 0.012f;
    int DefaultGridColumns = 2;
    float DiagonalFloorHorizontalMargin = 8;
    float DiagonalFloorVerticalMargin = 9;
    float FixedFloorWidth = 18;
    float FixedFloorHeight = 32;
    float DiagonalTargetSize = 0.9f;
    float BossTargetSize = 1.6f;
    float DiagonalTargetVerticalPadding = 0.45f;
    float DiagonalPlayerStartInset = 0.8f;
    float DiagonalFirstTargetInset = 2.4f;
    float DiagonalLastTargetInset = 1.2f;
    float DiagonalCleanupWaveWidth = 2.4f;
    float VerticalCleanupWaveWidthFactor = 0.55f;
    float VerticalPlayerStartY = -5.2f;
    float VerticalFirstTargetInset = 9.5f;
    float VerticalLastTargetInset = 1.2f;
    float CircleRadius = 11;
    float VerticalFloorMargin = 6;

    bool operator==(const StageLayoutRuntimeSettings&) const = default;
};

// Camera follow, the air-shooter camera fit, the combat lead and the boss intro.
struct StageCameraRuntimeSettings {
    float Size = 8;
    float ForwardOffset = 5.5f;
    float SmoothTime = 0.22f;
    float MaxSpeed = 80;
    float AirShooterPlayerViewportY = 0.28f;
    float AirShooterFov = 120;
    float AirShooterDistance = 10;
    float AirShooterMinDistance = 5.8f;
    float AirShooterMaxDistance = 12.5f;
    float CombatTargetLeadRatio = 0.25f;
    float CombatTargetLeadMaxViewport = 0.12f;
    float CombatTargetLeadReleaseDelay = 0.35f;
    float BossIntroZoomOutScale = 2;
    float BossCombatZoomScale = 1.5f;
    float BossIntroZoomDuration = 0.45f;
    float BossIntroDropDuration = 0.55f;
    float BossIntroSquashDuration = 0.18f;
    float BossIntroHoldDuration = 0.12f;
    float BossIntroReturnDuration = 0.65f;
    float BossIntroCameraFocusRatio = 0.45f;

    bool operator==(const StageCameraRuntimeSettings&) const = default;
};

// The stage-clear exit.
struct StageFlowRuntimeSettings {
    float ClearPause = 0.12f;
    float ClearExitDistance = 18;
    float ClearExitDuration = 1.2f;
    float BossHpGrowth = 2.5f;
    float TargetReleaseDelay = 0.12f;

    bool operator==(const StageFlowRuntimeSettings&) const = default;
};

// Pool sizes of the stage's prewarm.
struct StagePoolRuntimeSettings {
    int BaseProjectilePoolSize = 320;
    int BaseTargetViewPoolSize = 72;
    int TargetViewPoolExtra = 24;

    // The cap of attached target views: base plus extra, saturating at the int range.
    int MaxActiveTargetViewCount() const {
        const std::int64_t sum = std::int64_t{BaseTargetViewPoolSize} + TargetViewPoolExtra;
        return static_cast<int>(
            std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }

    bool operator==(const StagePoolRuntimeSettings&) const = default;
};

// The air-shooter player, its play band and the waves.
struct AirShooterRuntimeSettings {
    float HorizontalSmoothTime = 0.08f;
    float AutoSmoothTime = 0.24f;
    float DefaultAutoMaxSpeed = 1.55f;
    float AutoRetargetTime = 0.16f;
    float AutoBehindAllowance = 0.7f;
    float BossAutoAimDelay = 0.18f;
    float BossChaseStrafeBaseSpeed = 3.2f;
    float ScreenPadding = 0.65f;
    float LineWidth = 0.34f;
    float CompanionLineWidthMultiplier = 1.65f;
    float LineVisualFallback = 32;
    float TargetRowSpacing = 2.45f;
    float TargetColumnSpacing = 1.55f;
    float TargetMinSeparation = 1.35f;
    float FirstTargetInset = 9.2f;
    float SpawnViewportLeft = 0.12f;
    float SpawnViewportRight = 0.88f;
    float SpawnAreaWorldWidth = 8.4f;
    float WaveDelay = 0.08f;
    float WaveIntroDistance = 2.1f;
    float WaveIntroDuration = 0.36f;
    float FormationWobbleX = 0.18f;
    float FormationWobbleY = 0.1f;

    bool operator==(const AirShooterRuntimeSettings&) const = default;
};

// The diagonal path and the player's tints.
struct StageVisualRuntimeSettings {
    // As stored; DiagonalRightDirection() is what readers use.
    engine::Vector3 StoredDiagonalRightDirection{1, 0.45f, 0};
    engine::Color PlayerColor{1, 1, 1, 1};
    engine::Color PlayerBoostColor{1, 0.85f, 0.3f, 1};

    // The stored direction normalised; zero when its length is 1e-5 or less.
    engine::Vector3 DiagonalRightDirection() const { return StoredDiagonalRightDirection.Normalized(); }

    bool operator==(const StageVisualRuntimeSettings&) const = default;
};

}  // namespace quorbit
