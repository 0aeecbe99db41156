/*
 * Keeps two lists of layers, the current ones and those fading out. Configure compares the wanted
 * sprites and mode with the running layers and, when they differ, moves the old layers to the
 * fading list and builds new ones. LateUpdate then gathers the camera, direction and motion into
 * one frame and places both lists with it, dropping layers that report they are finished.
 */
#include "stage/backdrop/ScrollingBackground.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/Transform.h"
#include "presentation/ThemeDatabase.h"
#include "stage/backdrop/BackdropFade.h"
#include "world/camera/StageCameraView.h"

namespace quorbit {

ENGINE_REGISTER_COMPONENT(ScrollingBackground, "ScrollingBackground");

void ScrollingBackground::Configure(engine::Camera& camera, engine::Vector3 direction, int stage, bool worldLocked,
                                    bool singleTile, bool horizontalThreeTileMap) {
    const StageLayoutPreset* layout = ThemeDatabase::StageLayout();
    // Without a layout the empty span still goes through the comparison, so layers already running
    // fade out.
    Configure(camera, direction,
              layout ? std::span(layout->ScrollingBackgrounds()) : std::span<const ScrollingBackgroundLayer>{}, stage,
              worldLocked, singleTile, horizontalThreeTileMap);
}

void ScrollingBackground::Configure(engine::Camera& camera, engine::Vector3 direction,
                                    std::span<const ScrollingBackgroundLayer> layers, int stage, bool worldLocked,
                                    bool singleTile, bool horizontalThreeTileMap) {
    // Camera, direction and map centre are taken over even when the art is unchanged and the call
    // returns early below.
    camera_ = &camera;
    direction_ = direction.SqrMagnitude() > 0.0001f ? direction.Normalized() : engine::Vector3{0, 1, 0};
    mapCenter_ = camera.GetTransform().Position();

    std::vector<engine::SpriteHandle> sprites;
    sprites.reserve(layers.size());
    for (const ScrollingBackgroundLayer& layer : layers) sprites.push_back(layer.SpriteForStage(stage));
    const BackdropTilingMode mode = BackdropTiling::ModeOf(worldLocked, singleTile, horizontalThreeTileMap);
    if (SameArt(sprites, mode)) return;

    mode_ = mode;
    // Must be read before the list is cleared. Layers that are already fading do not count, so
    // after Clear the new art appears at once.
    const bool hadLayers = !layers_.empty();
    for (ScrollingBackgroundLayerRuntime& layer : layers_) {
        layer.FadeOut(BackdropFade::SpriteFadeDuration);
        fadingLayers_.push_back(std::move(layer));
    }
    layers_.clear();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // A layer without a sprite is skipped but still uses up its index, so the others keep
        // their layout numbers.
        if (!sprites[i]) continue;
        // The reference holds only until the next emplace_back, which may move the list's storage.
        ScrollingBackgroundLayerRuntime& layer =
            layers_.emplace_back(GetGameObject(), layers[i], sprites[i], static_cast<int>(i), mode_, mapCenter_);
        if (hadLayers) layer.FadeIn(BackdropFade::SpriteFadeDuration);
    }
}

// Walks both lists in step, passing over empty sprites: A, none, B matches running layers A and B.
// Running layers left over at the end mean the art differs.
bool ScrollingBackground::SameArt(const std::vector<engine::SpriteHandle>& sprites, BackdropTilingMode mode) const {
    if (mode != mode_) return false;
    auto current = layers_.begin();
    for (const engine::SpriteHandle& sprite : sprites) {
        if (!sprite) continue;
        if (current == layers_.end() || current->Sprite() != sprite) return false;
        ++current;
    }
    return current == layers_.end();
}

void ScrollingBackground::SetWorldMotion(float rotationDegrees, float travelSpeed) {
    rotationDegrees_ = rotationDegrees;
    travelSpeed_ = travelSpeed;
}

std::optional<engine::Rect> ScrollingBackground::TryGetWorldBounds() const {
    return layers_.empty() ? std::nullopt : layers_.front().TryGetWorldBounds();
}

void ScrollingBackground::Clear() {
    engine::GameObject& backdrop = GetGameObject();
    // Counts down so that the indexes still to visit hold even if a destroyed child leaves the
    // list at once. This removes all children of the object, whichever list their layer is in.
    for (int i = backdrop.ChildCount() - 1; i >= 0; --i) engine::SceneGraph::Destroy(backdrop.Child(i));
    layers_.clear();
    fadingLayers_.clear();
}

void ScrollingBackground::LateUpdate() {
    const engine::Camera* camera = camera_.Get();
    if (!camera || (layers_.empty() && fadingLayers_.empty())) return;
    // The view is measured at the plane z = 0 and doubled from half extents to the full size.
    const engine::Vector2 half = StageCameraView::HalfExtents(camera, 0);
    const BackdropFrame frame{.Direction = direction_,
                              .CameraPosition = camera->GetTransform().Position(),
                              .ViewSize = half * 2,
                              .Dt = engine::Time::DeltaTime(),
                              .RotationDegrees = rotationDegrees_,
                              .TravelSpeed = travelSpeed_};
    Place(fadingLayers_, frame);
    Place(layers_, frame);
}

void ScrollingBackground::Place(std::vector<ScrollingBackgroundLayerRuntime>& layers, const BackdropFrame& frame) {
    // Going backwards keeps an erase from shifting layers not yet visited. The test comes before
    // the decrement, so the unsigned index ends cleanly at 0 and an empty list is skipped.
    for (std::size_t i = layers.size(); i-- > 0;) {
        if (layers[i].Place(frame)) continue;
        layers[i].Dispose();
        layers.erase(layers.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void ScrollingBackground::OnDestroy() { Clear(); }

}  // namespace quorbit
