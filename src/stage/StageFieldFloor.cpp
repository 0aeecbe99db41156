/*
 * Works out the field's geometry: the floor area, the part of the screen where targets may be
 * placed, and the scrolling background. Path direction and layout decide the shape, and the
 * results go to `targetLayout_` and `backgroundController_`, which use them from then on. The
 * floor follows from the layout alone, while the placement bounds depend on the main camera and
 * must be applied again when its view changes.
 */
#include "stage/StageField.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "presentation/ThemeDatabase.h"
#include "stage/backdrop/IStageBackdropLayout.h"
#include "world/camera/StageCameraView.h"
#include "world/config/StageFieldTuning.h"
#include "world/floor/StageFloorRules.h"

namespace quorbit {

namespace {

class ThemeBackdropLayout final : public IStageBackdropLayout {
public:
    // Looks the layout up on each call, so a changed theme is noticed; no layout counts as no
    // layers.
    bool HasBackdropLayers() const override {
        const StageLayoutPreset* layout = ThemeDatabase::StageLayout();
        return layout && !layout->ScrollingBackgrounds().empty();
    }
};

}  // namespace

std::unique_ptr<IStageBackdropLayout> StageField::MakeBackdropLayout() {
    return std::make_unique<ThemeBackdropLayout>();
}

void StageField::BuildFloor() {
    if (Circular()) {
        floorArea_ = StageFloorRules::CircularFloor(StageFieldTuning::CircleRadius());
    } else {
        const engine::Vector3 d = PathDirection();
        const float length = VerticalContentLength();
        const float width = VerticalContentWidth();
        const bool diagonal = useDiagonalRightLayout_;
        // The diagonal layout is centred half a span from the origin, while straight paths are
        // centred half a length from the start position.
        const engine::Vector3 centre = diagonal ? d * (FieldSpan() * 0.5f) : StartPosition() + d * (length * 0.5f);
        // Length runs along the path and width across it, so a horizontal path swaps them: length
        // 20 and width 6 give 20 by 6 there, and 6 by 20 on a vertical path.
        const float contentWidth = diagonal ? DiagonalContentWidth() : HorizontalPath() ? length : width;
        const float contentHeight = diagonal ? DiagonalContentHeight() : HorizontalPath() ? width : length;
        // Margins are doubled because they apply on both sides. A vertical path ignores the
        // content width here and takes the fixed floor width.
        const float floorWidth = diagonal ? contentWidth + 2 * StageFieldTuning::DiagonalFloorHorizontalMargin()
                                 : HorizontalPath() ? contentWidth + 2 * StageFieldTuning::VerticalFloorMargin()
                                                    : StageFieldTuning::FixedFloorWidth();
        const float floorHeight = contentHeight + 2 * (diagonal ? StageFieldTuning::DiagonalFloorVerticalMargin()
                                                                : StageFieldTuning::VerticalFloorMargin());
        // A direction of (1, 1) gives 45 degrees. Straight paths need no rotation, since the swap
        // above already turns them.
        const float rotation = diagonal ? std::atan2(d.y, d.x) * engine::Mathf::kRad2Deg : 0.0f;
        floorArea_ =
            StageFloorRules::CreateFloorArea(floorWidth, floorHeight, centre, rotation, contentHeight, contentWidth);
    }
    hasFloorArea_ = true;
    // Target placement works from its own setting, so it has to be told whenever the floor is
    // rebuilt.
    targetLayout_.SetFloorArea(floorArea_);
}

void StageField::ApplyTargetPlacementBounds() {
    const engine::Camera* camera = MainCamera();
    if (camera == nullptr) {
        // Clears the old area, so bounds from an earlier camera don't linger.
        targetLayout_.ClearScreenSafeArea();
        return;
    }
    float halfAcross = 0, halfWidth = 0, halfHeight = 0;
    TargetPlacementScreenArea(*camera, halfAcross, halfWidth, halfHeight);
    targetLayout_.SetScreenSafeArea(halfAcross, halfWidth, halfHeight);
}

void StageField::TargetPlacementScreenArea(const engine::Camera& camera, float& halfAcross, float& halfWidth,
                                           float& halfHeight) const {
    const engine::Vector2 half = StageCameraView::HalfExtents(&camera, 0);
    // The extents are worked out for a target's radius as well as the view, and the diagonal
    // target size supplies that radius for every layout.
    const float radius = StageFieldTuning::DiagonalTargetSize() * 0.5f;
    halfWidth = StageFloorRules::PlacementHalfExtent(half.x, radius);
    halfHeight = StageFloorRules::PlacementHalfExtent(half.y, radius);
    // Depends on both extents above, so it must come after them; it measures along the path's
    // right-hand direction.
    halfAcross = StageFloorRules::PlacementHalfAcross(PathRight(), halfWidth, halfHeight);
    // Wide vertical views are capped to the gameplay width: with a maximum of 8, nothing beyond 4
    // to either side is allowed.
    if (WideVerticalLayout()) halfAcross = std::min(halfAcross, StageFieldTuning::TargetGameplayMaxWidth() * 0.5f);
}

void StageField::SetupScrollingBackground() {
    const bool worldLocked =
        Type == ContentType::MilkyWay || Type == ContentType::Invasion || Type == ContentType::Boss;
    backgroundController_.Setup(&Group("@Background"), MainCamera(), PathDirection(),
                                StageFloorRules::BackdropStage(Type, stage_), worldLocked, false,
                                Type == ContentType::Boss);
}

void StageField::ReleaseScrollingBackground() { backgroundController_.Release(); }

}  // namespace quorbit
