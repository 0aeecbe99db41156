/*
 * Works out which part of the viewport is left for play, in fractions of its size. The sides come
 * from the tuned spawn band, the bottom from the safe area and the banner, the top from the safe
 * area and the HUD. The camera anchor and the combat grid share these edges, so changing one edge
 * shifts both. The edges are read afresh on each call, while a captured grid keeps the old ones
 * until the next capture.
 */
#include "field/StageGameplayBand.h"

#include <algorithm>

#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_Hud.h"
#include "engine/core/Screen.h"
#include "field/camera/ResolutionIndependentMovement.h"
#include "field/config/StageFieldTuning.h"
#include "field/formations/FormationCellGeometry.h"
#include "framework/ads/BannerViewportLayout.h"

namespace quorbit {

namespace {

HorizontalRange SpawnBand(const engine::Camera* camera) {
    return ResolutionIndependentMovement::ResponsiveHorizontalViewport(
        camera, StageFieldTuning::AirShooterSpawnViewportLeft(), StageFieldTuning::AirShooterSpawnViewportRight());
}

}  // namespace

float StageGameplayBand::InvasionGameplayBottomViewportY() {
    const auto height = static_cast<float>(engine::Screen::Height());
    const float safeBottom = height > 0 ? std::clamp(engine::Screen::SafeArea().y / height, 0.0f, 1.0f) : 0.0f;
    // The higher inset wins: a safe bottom of 0.05 and a banner inset of 0.08 give 0.08.
    return std::clamp(std::max(safeBottom, halvicorn::BannerViewportLayout::BottomViewportInset()), 0.0f, 1.0f);
}

float StageGameplayBand::MilkyWayGameplayTopViewportY() {
    const auto height = static_cast<float>(engine::Screen::Height());
    if (height <= 0) return 1;
    const float safeTop = std::clamp(engine::Screen::SafeArea().YMax() / height, 0.0f, 1.0f);
    const UIManager* ui = ServiceRootUI::Current();
    const UI_Hud* hud = ui ? ui->Hud() : nullptr;
    // The lower edge wins, so 0.95 safe and 0.88 from the HUD give 0.88; without a HUD the safe
    // area decides alone.
    return hud ? std::min(safeTop, hud->GameplayTopViewportY()) : safeTop;
}

engine::Vector2 StageGameplayBand::InvasionCameraViewportAnchor(const engine::Camera* camera) {
    const HorizontalRange band = SpawnBand(camera);
    const float bottom = InvasionGameplayBottomViewportY();
    const float top = MilkyWayGameplayTopViewportY();
    // The middle of the band, not of the screen: a bottom of 0.08 and a top of 0.88 give 0.48.
    return {(band.Left + band.Right) * 0.5f, bottom + (top - bottom) * 0.5f};
}

void StageGameplayBand::CaptureOmnidirectionalCombatGrid(const engine::Camera* camera, float planeZ) {
    const HorizontalRange band = SpawnBand(camera);
    FormationCellGeometry::CaptureGrid(camera, band.Left, band.Right, InvasionGameplayBottomViewportY(),
                                       MilkyWayGameplayTopViewportY(), CombatGridColumns, CombatGridRows, planeZ);
}

}  // namespace quorbit
