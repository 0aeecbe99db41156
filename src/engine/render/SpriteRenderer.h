#pragma once
// Draws a sprite; headless, it keeps what it would draw and where.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Simple draws the sprite at its own size; Sliced and Tiled fill `size` with it.
enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer final : public Renderer {
public:
    // None draws nothing.
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::White();
    // Mirror the sprite about the object's origin.
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // Local size that Sliced and Tiled fill.
    Vector2 size{1, 1};

    // The world-space box around the sprite as placed by the object's transform; zero size at the
    // object's position without a sprite.
    Bounds WorldBounds() const;

    // The sprite is not a template field; the code that loads one sets `sprite`. drawMode by name
    // ("Simple", "Sliced", "Tiled").
    void SetFields(const nlohmann::json& fields);
};

}  // namespace engine
