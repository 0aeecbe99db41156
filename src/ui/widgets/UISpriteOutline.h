#pragma once
// Draws an outline around (or inside) the opaque part of its image's sprite with the outline shader. The
// outside and centre outlines enlarge the image's quad so the outline has room, stretching the sprite's
// texture into the margin; a missing shader leaves the image drawn plainly.

#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IMaterialModifier.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/Image.h"

namespace quorbit {

class UISpriteOutline final : public engine::Component, public engine::IMaterialModifier, public engine::IMeshModifier {
public:
    enum class OutlineType { Outside = 0, Inside = 1, Center = 2 };

    static constexpr std::string_view ShaderName = "Quorbit/UI/SpriteOutline";
    // Where the shader is loaded from when no shader bears its name.
    static constexpr std::string_view ShaderResourcePath = "Shaders/UI_SpriteOutline";

    OutlineType Type() const { return type_; }
    void SetType(OutlineType type) { type_ = type; }
    engine::Color Color() const { return color_; }
    void SetColor(engine::Color color) { color_ = color; }
    float Width() const { return width_; }
    // Not below 0.
    void SetWidth(float width);

    // The outline material made from base, its properties set; base itself while inactive, with no width
    // or without the shader.
    std::shared_ptr<engine::Material> GetModifiedMaterial(const std::shared_ptr<engine::Material>& base) override;
    // Moves every vertex outwards by the width (half of it for Center), its texture coordinate with it;
    // nothing for Inside, no width, an empty mesh or without the shader.
    void ModifyMesh(std::vector<engine::UIVertex>& vertices) override;

    // The sprite's corners inside its texture as (xMin, yMin, xMax, yMax) in texture coordinates; the whole
    // texture (0, 0, 1, 1) without a sprite or without its texture.
    static engine::Vector4 SpriteUvRect(const engine::Sprite* sprite);

    // Fields: type (0 Outside, 1 Inside, 2 Center), color, width, alphaThreshold, edgeSoftness.
    void SetFields(const nlohmann::json& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Drops the outline material; the image draws with its own again.
    void ReleaseMaterial();

    OutlineType type_ = OutlineType::Outside;
    engine::Color color_ = engine::Color::White();
    float width_ = 2;
    float alphaThreshold_ = 0.05f;
    float edgeSoftness_ = 1.25f;
    engine::Ref<engine::Image> image_;
    std::shared_ptr<engine::Material> material_;
    std::shared_ptr<engine::Material> baseMaterial_;
};

}  // namespace quorbit
