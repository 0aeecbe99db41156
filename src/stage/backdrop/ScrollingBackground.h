#pragma once
// The stage backdrop behind the combat, the component of "PF_ScrollingBackground": layers of tiled
// sprites that cover the camera's whole view at any aspect, scroll against the direction of travel
// or stay fixed in the world, and cross-fade over 0.75 s when the stage's art changes. The tiles are
// placed in the late updates, after every per-frame update has moved the camera. Without a camera
// nothing is placed. Layers fading out keep scrolling until they are gone, also when the new art has
// no layer. Main thread only.

#include <optional>
#include <span>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/camera/Camera.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "presentation/StageLayoutPreset.h"
#include "stage/backdrop/IScrollingBackdrop.h"
#include "stage/backdrop/ScrollingBackgroundLayerRuntime.h"

namespace quorbit {

class ScrollingBackground final : public engine::Component, public IScrollingBackdrop {
public:
    // The current theme's stage layout's layers (none without a layout).
    void Configure(engine::Camera& camera, engine::Vector3 direction, int stage, bool worldLocked, bool singleTile,
                   bool horizontalThreeTileMap) override;
    // Each layer with a sprite for the stage becomes a drawn layer, along the direction (normalised; up
    // when shorter than 0.01). The same sprites in the same order with the same flags keep the running
    // layers and their scroll; other art fades the old layers out while the new ones fade in, except at
    // the first configuration, which shows its layers at once.
    void Configure(engine::Camera& camera, engine::Vector3 direction, std::span<const ScrollingBackgroundLayer> layers,
                   int stage, bool worldLocked, bool singleTile, bool horizontalThreeTileMap);
    // Taken up at the next placement.
    void SetWorldMotion(float rotationDegrees, float travelSpeed) override;
    // The first layer's rectangle, for the horizontal three-tile map once its tiles have a size.
    std::optional<engine::Rect> TryGetWorldBounds() const override;
    // Destroys every layer at once.
    void Clear();

    // The template sets nothing.
    void SetFields(const nlohmann::json&) {}

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Places each layer from the list's end; one that has faded out is disposed and dropped.
    static void Place(std::vector<ScrollingBackgroundLayerRuntime>& layers, const BackdropFrame& frame);
    bool SameArt(const std::vector<engine::SpriteHandle>& sprites, BackdropTilingMode mode) const;

    std::vector<ScrollingBackgroundLayerRuntime> layers_;
    std::vector<ScrollingBackgroundLayerRuntime> fadingLayers_;
    engine::Ref<engine::Camera> camera_;
    engine::Vector3 direction_{0, 1, 0};
    BackdropTilingMode mode_ = BackdropTilingMode::Scrolling;
    // The camera's position at the last configuration.
    engine::Vector3 mapCenter_;
    float rotationDegrees_ = 0;
    float travelSpeed_ = -1;
};

}  // namespace quorbit
