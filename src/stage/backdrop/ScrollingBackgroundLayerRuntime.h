#pragma once
// One drawn layer of the backdrop: a holder object "ScrollingBackground_{index}" under the backdrop
// with the layer's tiles, copies of "PF_BgTile" named "Tile_{column}_{row}". The tiles are made once,
// with the layer, and afterwards only moved, scaled and recoloured. A missing tile template is logged
// and leaves the layer without tiles; it still fades and is dropped as any other.

#include <optional>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "presentation/StageLayoutPreset.h"
#include "stage/backdrop/BackdropFade.h"
#include "stage/backdrop/BackdropTiling.h"

namespace quorbit {

// What every layer's placement reads of the frame.
struct BackdropFrame {
    // Normalised direction of travel.
    engine::Vector3 Direction;
    engine::Vector3 CameraPosition;
    // The view's world width and height at depth 0.
    engine::Vector2 ViewSize;
    // Scaled seconds.
    float Dt = 0;
    // The whole backdrop's turn about the camera, degrees about z.
    float RotationDegrees = 0;
    // World units a second; negative for the layer's own scroll speed.
    float TravelSpeed = -1;
};

class ScrollingBackgroundLayerRuntime {
public:
    // The layer at its index in the preset, drawing the sprite for the stage; later layers sort behind
    // earlier ones. The map centre is the camera's position at the configuration.
    ScrollingBackgroundLayerRuntime(engine::GameObject& parent, const ScrollingBackgroundLayer& config,
                                    engine::SpriteHandle sprite, int index, BackdropTilingMode mode,
                                    engine::Vector3 mapCenter);

    const engine::SpriteHandle& Sprite() const { return sprite_; }
    // Starts invisible and fades to full opacity.
    void FadeIn(float duration);
    // Fades from its current opacity to nothing, then asks to be dropped.
    void FadeOut(float duration);

    // The frame's step: the fade, the tile size that covers the view, the scroll, and every tile placed
    // on the plane z = 0, turned about the camera. False once the layer has faded out to be dropped.
    bool Place(const BackdropFrame& frame);
    // The three-tile map's rectangle, three tiles wide and one high around the map centre; none in
    // the other modes or before the first placement has sized the tiles.
    std::optional<engine::Rect> TryGetWorldBounds() const;
    // Destroys the holder with its tiles.
    void Dispose();

private:
    struct Tile {
        engine::Ref<engine::SpriteRenderer> Renderer;
        BackdropTileSlot Slot;
    };

    void MakeTiles(int index);
    void ApplyAlpha();

    ScrollingBackgroundLayer config_;
    engine::SpriteHandle sprite_;
    BackdropTilingMode mode_;
    engine::Vector3 mapCenter_;
    engine::Vector2 spriteSize_;
    // As last placed; zero before the first placement.
    engine::Vector2 tileSize_;
    engine::Vector2 scroll_;
    BackdropFade fade_;
    engine::ObjectHandle holder_;
    std::vector<Tile> tiles_;
};

}  // namespace quorbit
