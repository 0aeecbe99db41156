#pragma once
// Base of everything drawn on a canvas: a colour, a material, and whether pointer raycasts hit it.
// A graphic's object always has a rect transform (added when it wakes). What it draws is built when read:
// its material and its rect's quad, each passed through the enabled modifiers on its object in component
// order, so a modifier's change shows at the next read without marking anything.

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Material.h"
#include "engine/ui/UIVertex.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }
    // The material drawn with; nullptr draws with the default one.
    const std::shared_ptr<Material>& GetMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    // The material through every enabled IMaterialModifier on the object; none draws with the default one.
    std::shared_ptr<Material> MaterialForRendering() const;
    // The triangles drawn: PopulateMesh through every enabled IMeshModifier on the object.
    std::vector<UIVertex> MeshForRendering() const;

    RectTransform& GetRectTransform() const;
    // The nearest enabled canvas on the object or above it, or nullptr.
    Canvas* GetCanvas() const;

protected:
    void Awake() override;
    // Reads the fields every graphic has: color, raycastTarget.
    void SetGraphicFields(const nlohmann::json& fields);
    // The same fields as SetGraphicFields reads them.
    nlohmann::json GraphicFields() const;
    // The graphic's own triangles: its rect as two, in the graphic's colour, with texture coordinates 0 to 1.
    virtual void PopulateMesh(std::vector<UIVertex>& vertices) const;

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    std::shared_ptr<Material> material_;
};

}  // namespace engine
