/*
 * Sizes the camera for a wave and turns each entry's grid cell into a world position. Both steps
 * first work out the formation's width on the reference screen, then map its band to the real one,
 * so column spacing and camera size agree. Positions are derived from the camera's current view,
 * so ApplyCamera has to run before Position. The OccupiedCells passed to Position carries the
 * taken cells from one target to the next and must be cleared between waves.
 */
#include "world/formations/StageFormationPlacementSolver.h"

#include <algorithm>
#include <cmath>

#include "core/simulator/SimulatorRuntime.h"
#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "world/camera/StageCameraView.h"
#include "world/config/StageFieldTuning.h"
#include "world/formations/FormationCellGeometry.h"
#include "world/formations/FormationEntrancePresentation.h"

namespace quorbit {

namespace {

constexpr float kReferenceAspect = ResolutionIndependentMovement::ReferenceAspect;

// The viewport height from the player up to the formation's top edge.
float HeightAbovePlayer(const StageFormationDefinition& formation) {
    const float playerY = StageFieldTuning::AirShooterPlayerViewportY();
    // The inner floor keeps the top edge above the player and the outer one keeps the result above
    // 0, since VerticalFitSize divides by it.
    return std::max(std::max(formation.ViewportTop, playerY + 0.01f) - playerY, 0.001f);
}

// The camera size that shows the formation's rows from the player up to its top edge.
float VerticalFitSize(const StageFormationDefinition& formation, float cellSize) {
    // Mirrors the heights used in Position: the lowest row sits one inset above the player, the
    // others follow a cell apart, and half a cell is left above the top row.
    const float height = 0.5f * cellSize + StageFieldTuning::VerticalFirstTargetInset() +
                         cellSize * static_cast<float>(std::max(formation.GridRows - 1, 0));
    // An orthographic view is twice its size high, so the fraction h of it shows 2 × size × h
    // units. A height of 6 in half the view needs size 6 / (0.5 × 2) = 6.
    return height / (HeightAbovePlayer(formation) * 2);
}

float RadiusOf(const StageFormationEntry& entry) {
    return 0.5f * (entry.IsBoss() ? StageFieldTuning::BossTargetSize() : StageFieldTuning::DiagonalTargetSize());
}

}  // namespace

void StageFormationPlacementSolver::ApplyCamera(engine::Camera* camera, const StageFormationWave* wave) {
    if (camera == nullptr || wave == nullptr) return;
    if (SimulatorRuntime::Active() && SimulatorRuntime::InfiniteMode()) return;
    // Starting from the tuned size and only ever raising it lets the most demanding entry decide,
    // and a wave without formations keeps the tuned size.
    float size = StageFieldTuning::CameraSize();
    for (const StageFormationEntry& entry : wave->Entries()) {
        const StageFormationDefinition* formation = entry.Formation();
        if (formation == nullptr) continue;
        const float radius = RadiusOf(entry);
        const float cellSize = CellSize(radius);
        const float width =
            ResolveReferencePresentationMetrics(formation, radius, PresentationRadius(entry, radius), cellSize)
                .ViewportWorldWidth;
        const HorizontalRange band =
            ResolveReferenceCombatViewport(camera, formation->ViewportLeft, formation->ViewportRight);
        const float span = std::max(band.Right - band.Left, 0.001f);
        const float aspect = std::max(camera->Aspect(), 0.01f);
        // On a wider screen the band shrinks as the aspect grows, so span × aspect, and with it
        // the size, stays the same unless the safe area cuts the band. On a narrower screen the
        // band is not widened, so the size grows instead: aspect 0.45 against 0.5625 needs 1.25
        // times the reference size.
        size = std::max({size, width / (span * aspect * 2), VerticalFitSize(*formation, cellSize)});
    }
    camera->orthographic = true;
    camera->orthographicSize = size;
}

engine::Vector3 StageFormationPlacementSolver::Position(const engine::Camera* camera, const StageFormationEntry* entry,
                                                        float radius, engine::Vector3 playerPosition,
                                                        OccupiedCells* occupiedCells) {
    if (camera == nullptr || entry == nullptr || entry->Formation() == nullptr) return engine::Vector3::Zero();
    const StageFormationDefinition& formation = *entry->Formation();
    const int columns = std::max(1, formation.GridColumns), rows = std::max(1, formation.GridRows);
    // This marks the cell as taken, so a second call for the same entry with the same set moves it
    // to a neighbouring cell.
    const FormationCell cell = ResolveCell(entry->Unit(), columns, rows, occupiedCells);
    const float cellSize = CellSize(radius);
    const float presentationRadius = PresentationRadius(*entry, radius);
    const float referenceStep =
        ResolveReferencePresentationMetrics(&formation, radius, presentationRadius, cellSize).ColumnStep;
    const HorizontalRange band =
        ResolveReferenceCombatViewport(camera, formation.ViewportLeft, formation.ViewportRight);
    const PresentationColumns placed = ResolvePresentationColumns(
        camera, band.Left, band.Right, columns, cell.Column, presentationRadius, formation.CellPadding, referenceStep);

    const float inset = StageFieldTuning::VerticalFirstTargetInset();
    // The centre is worked out first because the captured grid needs it; row r still ends up at
    // player + inset + r × cellSize. With 3 rows, cell size 2 and inset 4 the centre is 6 above
    // the player, row 0 is 4 above and row 2 is 8 above.
    const float gridCenterY = playerPosition.y + inset + cellSize * static_cast<float>(rows - 1) * 0.5f;
    const float y = gridCenterY + (static_cast<float>(cell.Row) - static_cast<float>(rows - 1) * 0.5f) * cellSize;
    // The grid is captured before the clamp below, so a target pulled in from a screen edge can
    // stand off the centre of its captured cell.
    FormationCellGeometry::CaptureWorldGrid({placed.CenterX, gridCenterY}, columns, rows, placed.ColumnStep, cellSize);
    FormationCellGeometry::CaptureSpreadFan(placed.ColumnStep, inset);
    return ClampToScreen(camera, {placed.PositionX, y, 0}, presentationRadius, band.Left, band.Right);
}

FormationCell StageFormationPlacementSolver::ResolveCell(const StageFormationUnit* unit, int columns, int rows,
                                                         OccupiedCells* occupiedCells) {
    const auto clamped = [&](int column, int row) {
        return FormationCell{std::clamp(column, 0, std::max(columns - 1, 0)),
                             std::clamp(row, 0, std::max(rows - 1, 0))};
    };
    const FormationCell wanted = unit ? clamped(unit->GridX, unit->GridY) : clamped(columns / 2, rows / 2);
    if (occupiedCells == nullptr || occupiedCells->Take(wanted)) return wanted;
    // Searches square rings of growing distance d. The longer grid side is enough to reach every
    // cell from any start.
    for (int d = 1; d <= std::max(columns, rows); ++d) {
        for (int dy = -d; dy <= d; ++dy) {
            for (int dx = -d; dx <= d; ++dx) {
                // Leaves out the inside of the square, which the smaller rings have already tried.
                if (std::abs(dx) != d && std::abs(dy) != d) continue;
                // Offsets outside the grid are clamped back onto its border, where cells tried
                // before are refused by Take. With (0, 0) taken, the first ring tries (0, 0) again
                // for dx −1 and 0 and then finds (1, 0).
                const FormationCell candidate = clamped(wanted.Column + dx, wanted.Row + dy);
                if (occupiedCells->Take(candidate)) return candidate;
            }
        }
    }
    // With the grid full the target shares its wanted cell, so a crowded wave overlaps rather than
    // losing a target.
    return wanted;
}

StageFormationPlacementSolver::ReferenceMetrics StageFormationPlacementSolver::ResolveReferencePresentationMetrics(
    const StageFormationDefinition* formation, float radius, float presentationRadius, float cellSize) {
    if (formation == nullptr) return {};
    const float bandWidth = std::max(std::fabs(formation->ViewportRight - formation->ViewportLeft), 0.001f);
    // The part by which the settled target exceeds its authored radius; it is added on both sides
    // so that enlarged outer targets still fit.
    const float growth = std::max(presentationRadius - std::max(radius, 0.0f), 0.0f);
    const float contentWidth =
        std::max(formation->CameraWorldWidth, static_cast<float>(formation->GridColumns) * cellSize) + 2 * growth;
    const float referenceSize =
        std::max({StageFieldTuning::CameraSize(), contentWidth / (bandWidth * 2 * kReferenceAspect),
                  VerticalFitSize(*formation, cellSize)});
    ReferenceMetrics metrics{.ViewportWorldWidth = bandWidth * 2 * referenceSize * kReferenceAspect};
    if (formation->GridColumns >= 2) {
        const float pad = std::max(std::max(formation->CellPadding, 0.0f), ScreenPadding) + presentationRadius;
        // The columns spread over the whole band and not just a cell apart: a band 8 wide with a
        // pad of 1 on each side and 4 columns gives a step of (8 − 2) / 3 = 2.
        metrics.ColumnStep =
            std::max(metrics.ViewportWorldWidth - 2 * pad, 0.0f) / static_cast<float>(formation->GridColumns - 1);
    }
    return metrics;
}

HorizontalRange StageFormationPlacementSolver::ResolveReferenceCombatViewport(const engine::Camera* camera,
                                                                              float authoredLeft, float authoredRight) {
    const float lo = engine::Mathf::Clamp01(std::min(authoredLeft, authoredRight));
    const float hi = engine::Mathf::Clamp01(std::max(authoredLeft, authoredRight));
    const float aspect = camera ? camera->Aspect() : kReferenceAspect;
    // Capped at 1, so only wider screens change the band: at aspect 1.125 k is 0.5 and the band
    // 0.12..0.88 becomes 0.31..0.69, the same world width at the same camera size.
    const float k = std::min(kReferenceAspect / std::max(aspect, 0.01f), 1.0f);
    float left = (lo - 0.5f) * k + 0.5f;
    float right = (hi - 0.5f) * k + 0.5f;
    const int width = engine::Screen::Width();
    if (width > 0 && engine::Screen::Height() > 0) {
        const engine::Rect safe = engine::Screen::SafeArea();
        left = std::max(left, safe.x / static_cast<float>(width));
        right = std::min(right, safe.XMax() / static_cast<float>(width));
    }
    left = engine::Mathf::Clamp01(left);
    right = engine::Mathf::Clamp01(right);
    // Written as a negated comparison so that a NaN width also takes the authored band.
    if (!(right - left >= 0.01f)) return {lo, hi};
    return {left, right};
}

StageFormationPlacementSolver::PresentationColumns StageFormationPlacementSolver::ResolvePresentationColumns(
    const engine::Camera* camera, float viewportLeft, float viewportRight, int columns, int column, float radius,
    float authoredPadding, float referenceColumnStep) {
    columns = std::max(columns, 1);
    const HorizontalRange world =
        ResolutionIndependentMovement::HorizontalWorldBounds(camera, 0, viewportLeft, viewportRight);
    const float pad = std::max(radius, 0.0f) + std::max(std::max(authoredPadding, 0.0f), ScreenPadding);
    float lo = world.Left + pad, hi = world.Right - pad;
    // Padding wider than the band would swap the edges, so both collapse to the middle and CenterX
    // stays centred.
    if (hi < lo) lo = hi = (world.Left + world.Right) * 0.5f;
    PresentationColumns result{.CenterX = (lo + hi) * 0.5f};
    // The reference step is used even when the columns then reach past the padded band; Position
    // relies on ClampToScreen to pull the outer ones back in.
    if (referenceColumnStep > 0)
        result.ColumnStep = referenceColumnStep;
    else if (columns > 1)
        result.ColumnStep = std::fabs(hi - lo) / static_cast<float>(columns - 1);
    // Counts columns from the middle: 5 columns give −2 to 2, 4 columns give −1.5 to 1.5.
    const float offset =
        static_cast<float>(std::clamp(column, 0, columns - 1)) - static_cast<float>(columns - 1) * 0.5f;
    result.PositionX = result.CenterX + offset * result.ColumnStep;
    return result;
}

engine::Vector3 StageFormationPlacementSolver::ClampToScreen(const engine::Camera* camera, engine::Vector3 position,
                                                             float radius, float viewportLeft, float viewportRight) {
    const float halfHeight = StageCameraView::HalfExtents(camera, position.z).y;
    const HorizontalRange world =
        ResolutionIndependentMovement::HorizontalWorldBounds(camera, position.z, viewportLeft, viewportRight);
    const float cameraY = camera ? camera->GetTransform().Position().y : 0.0f;
    // x is held inside the formation's band, but y only inside the whole view around the camera,
    // so the authored top and bottom edges are not enforced here.
    const float margin = radius + ScreenPadding;
    return {engine::Mathf::Clamp(position.x, world.Left + margin, world.Right - margin),
            engine::Mathf::Clamp(position.y, cameraY - halfHeight + margin, cameraY + halfHeight - margin), position.z};
}

float StageFormationPlacementSolver::CellSize(float radius) {
    return std::max(StageFieldTuning::DiagonalTargetSize(), 2 * std::max(radius, 0.0f)) * FormationCellMargin;
}

float StageFormationPlacementSolver::PresentationRadius(const StageFormationEntry& entry, float radius) {
    return std::max(radius, 0.0f) * FormationEntrancePresentation::SettledScaleFor(entry);
}

}  // namespace quorbit
