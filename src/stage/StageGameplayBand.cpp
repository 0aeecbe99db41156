/*
 * Works out the band of the screen used for play, in viewport units with 0 at the bottom and 1 at
 * the top. GameplayViewport joins the horizontal range with the bottom and top edges, and both the
 * camera anchor and the combat grid are taken from it, so changing an edge moves both. Nothing is
 * stored here; each call reads the screen, banner and HUD afresh.
 */
#include "stage/StageGameplayBand.h"

#include <algorithm>

#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_Hud.h"
#include "engine/core/Screen.h"
#include "framework/ads/BannerViewportLayout.h"
#include "world/camera/ResolutionIndependentMovement.h"
#include "world/config/StageFieldTuning.h"
#include "world/formations/FormationCellGeometry.h"

namespace quorbit {

float StageGameplayBand::InvasionGameplayBottomViewportY() {
    const auto height = static_cast<float>(engine::Screen::Height());
    // A safe area starting at 120 of 2400 pixels gives 0.05; a banner inset of 0.08 then wins. A
    // height of 0 skips the division and leaves only the banner.
    const float safeBottom = height > 0 ? std::clamp(engine::Screen::SafeArea().y / height, 0.0f, 1.0f) : 0.0f;
    return std::clamp(std::max(safeBottom, halvicorn::BannerViewportLayout::BottomViewportInset()), 0.0f, 1.0f);
}

float StageGameplayBand::MilkyWayGameplayTopViewportY() {
    const auto height = static_cast<float>(engine::Screen::Height());
    if (height <= 0) return 1;
    const float safeTop = std::clamp(engine::Screen::SafeArea().YMax() / height, 0.0f, 1.0f);
    const UIManager* ui = ServiceRootUI::Current();
    const UI_Hud* hud = ui ? ui->Hud() : nullptr;
    // A safe area ending at 2280 of 2400 gives 0.95, and a HUD edge at 0.88 lowers that to 0.88.
    return hud ? std::min(safeTop, hud->GameplayTopViewportY()) : safeTop;
}

engine::Rect StageGameplayBand::GameplayViewport(const engine::Camera* camera) {
    const HorizontalRange band = ResolutionIndependentMovement::ResponsiveHorizontalViewport(
        camera, StageFieldTuning::AirShooterSpawnViewportLeft(), StageFieldTuning::AirShooterSpawnViewportRight());
    return engine::Rect::MinMax({band.Left, InvasionGameplayBottomViewportY()},
                                {band.Right, MilkyWayGameplayTopViewportY()});
}

engine::Rect StageGameplayBand::Shrunk(const engine::Rect& rect, float marginX, float marginY) {
    const auto axis = [](float min, float max, float margin) {
        // From 0.2 to 0.8, a margin of 0.1 gives 0.3 to 0.7; a margin of 0.4 would cross over, so
        // both ends become 0.5.
        return min + margin <= max - margin ? engine::Vector2{min + margin, max - margin}
                                            : engine::Vector2{(min + max) * 0.5f, (min + max) * 0.5f};
    };
    const engine::Vector2 x = axis(rect.x, rect.XMax(), marginX);
    const engine::Vector2 y = axis(rect.y, rect.YMax(), marginY);
    // x and y each hold a minimum and a maximum, so the corners take one component from each.
    return engine::Rect::MinMax({x.x, y.x}, {x.y, y.y});
}

engine::Vector2 StageGameplayBand::InvasionCameraViewportAnchor(const engine::Camera* camera) {
    return GameplayViewport(camera).Center();
}

void StageGameplayBand::CaptureOmnidirectionalCombatGrid(const engine::Camera* camera, float planeZ) {
    const engine::Rect band = GameplayViewport(camera);
    FormationCellGeometry::CaptureGrid(camera, band.x, band.XMax(), band.y, band.YMax(), CombatGridColumns,
                                       CombatGridRows, planeZ);
}

}  // namespace quorbit
