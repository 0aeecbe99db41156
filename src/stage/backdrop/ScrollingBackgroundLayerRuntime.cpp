/*
 * Draws one backdrop layer as a grid of sprite tiles that stay under a moving, turning camera. The
 * tiles are made once at construction; after that each frame's placement advances the fade, sizes
 * the tiles to the view, moves the scroll and poses every tile from the same grid centre. Fading
 * only changes the tiles' alpha, and the placement's result tells the owner when the layer may go.
 * The world bounds rest on the tile size that the last placement stored, so they exist only after
 * one.
 */
#include "stage/backdrop/ScrollingBackgroundLayerRuntime.h"

#include <algorithm>
#include <string>

#include "core/resources/ResourceManager.h"
#include "core/resources/TemplateLoader.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/Transform.h"
#include "stage/backdrop/BackdropScroll.h"

namespace quorbit {

namespace {

// Floor for each side of the sprite, so that a sprite without extent still gives a non-zero size
// to work out the cover scale and the tile spacing from.
constexpr float MinimumSpriteSize = 0.01f;

}  // namespace

ScrollingBackgroundLayerRuntime::ScrollingBackgroundLayerRuntime(engine::GameObject& parent,
                                                                 const ScrollingBackgroundLayer& config,
                                                                 engine::SpriteHandle sprite, int index,
                                                                 BackdropTilingMode mode, engine::Vector3 mapCenter)
    : config_(config), sprite_(std::move(sprite)), mode_(mode), mapCenter_(mapCenter) {
    // Reads the member, because the parameter has already been moved from. The sprite must not be
    // null.
    const engine::Vector2 size = sprite_->UnitSize();
    spriteSize_ = {std::max(size.x, MinimumSpriteSize), std::max(size.y, MinimumSpriteSize)};
    engine::GameObject& holder = engine::GameObject::Create("ScrollingBackground_" + std::to_string(index), &parent);
    holder_ = &holder;
    // Comes last: the tiles hang from holder_ and take their sprite, colour and slots from the
    // members set above.
    MakeTiles(index);
}

void ScrollingBackgroundLayerRuntime::MakeTiles(int index) {
    const auto tile = ResourceManager::GetShared<engine::Template>("PF_BgTile");
    if (!tile) {
        engine::Log::Error("[ScrollingBackground] PF_BgTile prefab not found.");
        return;
    }
    const std::vector<BackdropTileSlot> slots = BackdropTiling::Slots(mode_);
    tiles_.reserve(slots.size());
    for (const BackdropTileSlot slot : slots) {
        engine::GameObject& object = engine::Instantiate(*tile, holder_.Get());
        object.SetName("Tile_" + std::to_string(slot.Column) + "_" + std::to_string(slot.Row));
        engine::SpriteRenderer* renderer = object.GetComponent<engine::SpriteRenderer>();
        if (renderer) {
            renderer->sprite = sprite_;
            renderer->color = config_.Color();
            // Subtracting the index puts later layers behind: with a configured order of -10,
            // layer 0 draws at -10 and layer 2 at -12.
            renderer->sortingOrder = config_.SortingOrder() - index;
        }
        // A tile without a renderer is kept too; placement and recolouring skip it.
        tiles_.push_back({renderer, slot});
    }
}

void ScrollingBackgroundLayerRuntime::FadeIn(float duration) {
    fade_.FadeIn(duration);
    // The tiles are made in the layer's full colour, so the starting alpha is written at once
    // instead of waiting for the next placement. A fade out starts from the opacity already shown
    // and needs no such write.
    ApplyAlpha();
}

void ScrollingBackgroundLayerRuntime::FadeOut(float duration) { fade_.FadeOut(duration); }

bool ScrollingBackgroundLayerRuntime::Place(const BackdropFrame& frame) {
    if (fade_.Update(frame.Dt)) ApplyAlpha();
    const float cover = BackdropTiling::Cover(frame.ViewSize, spriteSize_, config_.Scale());
    // Worked out anew each frame, so the tiles follow a change of the view's size. A 4 by 2 sprite
    // with a cover of 3 gives tiles of 12 by 6.
    tileSize_ = spriteSize_ * cover;
    if (mode_ == BackdropTilingMode::Scrolling) {
        // Zero is a real speed and stops the scroll; only a negative one falls back to the layer's
        // own. The multiplier applies to both.
        const float speed = frame.TravelSpeed >= 0 ? frame.TravelSpeed : config_.ScrollSpeed();
        scroll_ = BackdropScroll::Advance(scroll_, frame.Direction, speed * config_.ScrollMultiplier(), frame.Dt);
    }
    const engine::Vector3 p = frame.CameraPosition;
    const engine::Vector2 centre = BackdropScroll::GridCenter(mode_, {.CameraPosition = p,
                                                                      .Scroll = scroll_,
                                                                      .Offset = config_.Offset(),
                                                                      .TileSize = tileSize_,
                                                                      .MapCenter = mapCenter_});
    const engine::Quaternion rotation = engine::Quaternion::Euler(0, 0, frame.RotationDegrees);
    const engine::GameObject* holder = holder_.Get();
    // The fade has already advanced, so a layer whose holder is gone still reaches its end and
    // gets dropped.
    if (!holder) return !fade_.Gone();
    // Every tile hangs from the holder: its pose is read once rather than up the chain for each tile.
    const engine::ParentPose parent(holder->GetTransform());
    const engine::Quaternion localRotation = parent.LocalRotation(rotation);
    for (const Tile& tile : tiles_) {
        engine::SpriteRenderer* renderer = tile.Renderer.Get();
        if (!renderer) continue;
        engine::Transform& transform = renderer->GetTransform();
        // The offset is taken from the camera so that the rotation turns the grid about it; -p.z
        // brings the tile to z = 0. With the camera at (2, 0, -10), the centre at (2, 0) and tiles
        // 12 wide, column 1 gives (12, 0, 10); a turn of 90 degrees makes it (0, 12, 10), which is
        // (2, 12, 0) in the world.
        const engine::Vector3 fromCamera{centre.x + static_cast<float>(tile.Slot.Column) * tileSize_.x - p.x,
                                         centre.y + static_cast<float>(tile.Slot.Row) * tileSize_.y - p.y, -p.z};
        transform.SetLocalScale({cover, cover, 1});
        transform.SetLocalPosition(parent.LocalPoint(p + rotation * fromCamera));
        transform.SetLocalRotation(localRotation);
    }
    return !fade_.Gone();
}

std::optional<engine::Rect> ScrollingBackgroundLayerRuntime::TryGetWorldBounds() const {
    if (mode_ != BackdropTilingMode::HorizontalThreeTileMap || tileSize_.x <= 0) return std::nullopt;
    // Tiles of 12 by 6 around a map centre of (0, 0) give a rectangle from (-18, -3), 36 wide and
    // 6 high.
    return engine::Rect{mapCenter_.x - 1.5f * tileSize_.x, mapCenter_.y - 0.5f * tileSize_.y, 3 * tileSize_.x,
                        tileSize_.y};
}

void ScrollingBackgroundLayerRuntime::Dispose() {
    // The holder may already be gone. Clearing the handle and the tiles makes a second call do
    // nothing.
    if (engine::GameObject* holder = holder_.Get()) engine::SceneGraph::Destroy(holder);
    holder_ = {};
    tiles_.clear();
}

void ScrollingBackgroundLayerRuntime::ApplyAlpha() {
    // Starts from the configured colour each time, so fades do not compound: an alpha of 0.8 at
    // half fade is 0.4, however often this runs.
    engine::Color color = config_.Color();
    color.a *= fade_.Alpha();
    for (const Tile& tile : tiles_)
        if (engine::SpriteRenderer* renderer = tile.Renderer.Get()) renderer->color = color;
}

}  // namespace quorbit
