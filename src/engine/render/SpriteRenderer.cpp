/*
 * Works out the world box of a sprite from its pivot, flips and transform, and fills the
 * renderer's settings from template fields.
 */
#include "engine/render/SpriteRenderer.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/math/MathJson.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

Bounds SpriteRenderer::WorldBounds() const {
    const Transform& transform = GetTransform();
    if (!sprite) return {transform.Position(), Vector3::Zero()};
    const Vector2 size = sprite->UnitSize();
    // A 200 by 100 pixel sprite at 100 pixels per unit is 2 by 1; pivot (0.25, 0.5) puts x from
    // -0.5 to 1.5.
    Vector2 min = Vector2::Scale(sprite->pivot, size) * -1.0f;
    Vector2 max = min + size;
    // Mirroring swaps and negates the ends: -0.5 to 1.5 becomes -1.5 to 0.5.
    if (flipX) min.x = -std::exchange(max.x, -min.x);
    if (flipY) min.y = -std::exchange(max.y, -min.y);
    const std::array<Vector3, 4> corners{Vector3{min.x, min.y}, Vector3{max.x, min.y}, Vector3{min.x, max.y},
                                         Vector3{max.x, max.y}};
    // Starting at a corner keeps the world origin out of the box; all four are transformed because
    // rotation can make any of them extreme.
    Bounds bounds{transform.TransformPoint(corners[0]), Vector3::Zero()};
    for (const Vector3& corner : corners) bounds = bounds.Encapsulate(transform.TransformPoint(corner));
    return bounds;
}

void SpriteRenderer::SetFields(const nlohmann::json& fields) {
    color = MathJson::ReadColor(fields, "color", color);
    flipX = fields.value("flipX", flipX);
    flipY = fields.value("flipY", flipY);
    SetRendererFields(fields);
    size = MathJson::ReadVector2(fields, "size", size);
    static constexpr std::array<std::pair<std::string_view, SpriteDrawMode>, 3> modes{
        {{"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced}, {"Tiled", SpriteDrawMode::Tiled}}};
    const std::string mode = fields.value("drawMode", std::string());
    // A missing or unknown mode matches no name and leaves drawMode as it was.
    for (const auto& [name, value] : modes)
        if (name == mode) drawMode = value;
}

ENGINE_REGISTER_COMPONENT(SpriteRenderer, "SpriteRenderer");

}  // namespace engine
