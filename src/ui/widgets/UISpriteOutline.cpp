/*
 * Gives an image its outline by changing both the material and the mesh it is drawn with.
 * GetModifiedMaterial returns a private copy of the base material switched to the outline shader,
 * and ModifyMesh grows the quad to make room for the line. Both test the same conditions, so the
 * quad does not grow when the shader is missing. The setters only store values, which reach the
 * material at the next GetModifiedMaterial call.
 */
#include "ui/widgets/UISpriteOutline.h"

#include <algorithm>
#include <string>

#include "core/resources/MaterialLoader.h"
#include "core/resources/ResourceManager.h"
#include "engine/render/MaterialAssets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/JsonFields.h"

namespace quorbit {
namespace {

constexpr std::string_view OutlineColor = "_OutlineColor";
constexpr std::string_view OutlineWidth = "_OutlineWidth";
constexpr std::string_view OutlineMode = "_OutlineMode";
constexpr std::string_view AlphaThreshold = "_AlphaThreshold";
constexpr std::string_view SpriteUvRectProperty = "_SpriteUvRect";
constexpr std::string_view EdgeSoftness = "_EdgeSoftness";

// A shader found by name wins and the resource is only the fallback. Both callers check the result
// for null.
std::shared_ptr<const engine::Shader> OutlineShader() {
    if (auto shader = engine::MaterialAssets::FindShader(UISpriteOutline::ShaderName)) return shader;
    return ResourceManager::GetShared<engine::Shader>(std::string(UISpriteOutline::ShaderResourcePath));
}

// Lowest and highest value of one vertex component.
template <typename Component>
std::pair<float, float> Span(const std::vector<engine::UIVertex>& vertices, Component component) {
    // On an empty mesh this would dereference the end iterator, so ModifyMesh returns before it
    // gets here.
    const auto [low, high] = std::minmax_element(
        vertices.begin(), vertices.end(), [&](const auto& a, const auto& b) { return component(a) < component(b); });
    return {component(*low), component(*high)};
}

}  // namespace

void UISpriteOutline::SetWidth(float width) { width_ = std::max(width, 0.0f); }

std::shared_ptr<engine::Material> UISpriteOutline::GetModifiedMaterial(const std::shared_ptr<engine::Material>& base) {
    if (!IsActiveAndEnabled() || width_ <= 0) return base;
    auto shader = OutlineShader();
    if (!shader) return base;
    // The copy is reused until the base changes. The null check is needed on a first call with a
    // null base, where base and baseMaterial_ are already equal.
    if (!material_ || base != baseMaterial_) {
        ReleaseMaterial();
        baseMaterial_ = base;
        material_ = base ? std::make_shared<engine::Material>(*base) : std::make_shared<engine::Material>(shader);
        material_->SetName(GetGameObject().Name() + " Sprite Outline");
        material_->hideFlags = engine::HideFlags::HideAndDontSave;
        material_->SetShader(std::move(shader));
    }
    // Written on every call, not only after a rebuild, so that changed settings also reach a
    // reused copy.
    material_->SetColor(OutlineColor, color_);
    material_->SetFloat(OutlineWidth, width_);
    material_->SetFloat(OutlineMode, static_cast<float>(type_));
    material_->SetFloat(AlphaThreshold, alphaThreshold_);
    material_->SetVector(SpriteUvRectProperty, SpriteUvRect(image_ ? image_->GetSprite().get() : nullptr));
    material_->SetFloat(EdgeSoftness, edgeSoftness_);
    return material_;
}

void UISpriteOutline::ModifyMesh(std::vector<engine::UIVertex>& vertices) {
    if (!IsActiveAndEnabled() || width_ <= 0 || type_ == OutlineType::Inside || vertices.empty()) return;
    // Without the shader nothing crops the margin to the sprite, which would show the atlas around it.
    if (!OutlineShader()) return;
    // The bounds must be taken before the loop below, which moves the very vertices they are read
    // from.
    const auto [xMin, xMax] = Span(vertices, [](const engine::UIVertex& v) { return v.position.x; });
    const auto [yMin, yMax] = Span(vertices, [](const engine::UIVertex& v) { return v.position.y; });
    const auto [uMin, uMax] = Span(vertices, [](const engine::UIVertex& v) { return v.uv0.x; });
    const auto [vMin, vMax] = Span(vertices, [](const engine::UIVertex& v) { return v.uv0.y; });
    const float width = xMax - xMin, height = yMax - yMin;
    // A flat mesh has no area to outline and would divide by zero below.
    if (width <= 0 || height <= 0) return;
    const float expansion = type_ == OutlineType::Center ? width_ / 2 : width_;
    const float centerX = xMin + width / 2, centerY = yMin + height / 2;
    // Texture distance per unit of position. A quad 100 wide showing u 0 to 0.5 gives 0.005, so an
    // Outside width of 2 moves its left edge to x - 2 and u -0.01, and its right edge to u 0.51.
    const float uPerUnit = (uMax - uMin) / width, vPerUnit = (vMax - vMin) / height;
    for (engine::UIVertex& vertex : vertices) {
        // A vertex exactly on the centre line counts as lying on the positive side.
        const float sx = centerX > vertex.position.x ? -1.0f : 1.0f;
        const float sy = centerY > vertex.position.y ? -1.0f : 1.0f;
        vertex.position.x += sx * expansion;
        vertex.position.y += sy * expansion;
        vertex.uv0.x += sx * expansion * uPerUnit;
        vertex.uv0.y += sy * expansion * vPerUnit;
    }
}

engine::Vector4 UISpriteOutline::SpriteUvRect(const engine::Sprite* sprite) {
    if (!sprite || !sprite->texture || sprite->texture->Width() <= 0 || sprite->texture->Height() <= 0)
        return {0, 0, 1, 1};
    const auto width = static_cast<float>(sprite->texture->Width());
    const auto height = static_cast<float>(sprite->texture->Height());
    const engine::Rect& rect = sprite->rect;
    // A rect from (128, 64) to (256, 128) in a 512 by 256 texture gives (0.25, 0.25, 0.5, 0.5).
    return {rect.x / width, rect.y / height, rect.XMax() / width, rect.YMax() / height};
}

void UISpriteOutline::SetFields(const nlohmann::json& fields) {
    int type = static_cast<int>(type_);
    engine::ui_fields::Read(fields, "type", type);
    // A number outside the enum, such as 3, leaves the current type in place.
    if (type >= 0 && type <= static_cast<int>(OutlineType::Center)) type_ = static_cast<OutlineType>(type);
    engine::ui_fields::Read(fields, "color", color_);
    // Read into a local so that the value passes through the clamp in SetWidth.
    float width = width_;
    engine::ui_fields::Read(fields, "width", width);
    SetWidth(width);
    engine::ui_fields::Read(fields, "alphaThreshold", alphaThreshold_);
    engine::ui_fields::Read(fields, "edgeSoftness", edgeSoftness_);
}

// Looked up on each enable, so an Image added while this is enabled is not seen until the next
// one.
void UISpriteOutline::OnEnable() { image_ = GetGameObject().GetComponent<engine::Image>(); }

void UISpriteOutline::OnDisable() { ReleaseMaterial(); }

void UISpriteOutline::OnDestroy() { ReleaseMaterial(); }

// Both pointers go together, so the base is not kept alive and the next GetModifiedMaterial call
// builds a new copy.
void UISpriteOutline::ReleaseMaterial() {
    material_.reset();
    baseMaterial_.reset();
}

ENGINE_REGISTER_COMPONENT(UISpriteOutline, "UISpriteOutline");

}  // namespace quorbit
