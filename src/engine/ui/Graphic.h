#pragma once
// Base of everything drawn on a canvas: a colour, a material, and whether pointer raycasts hit it.
// A graphic's object always has a rect transform (added when it wakes).

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Material.h"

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

    RectTransform& GetRectTransform() const;
    // The nearest enabled canvas on the object or above it, or nullptr.
    Canvas* GetCanvas() const;

protected:
    void Awake() override;
    // Reads the fields every graphic has: color, raycastTarget.
    void SetGraphicFields(const nlohmann::json& fields);
    // The same fields as SetGraphicFields reads them.
    nlohmann::json GraphicFields() const;

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    std::shared_ptr<Material> material_;
};

}  // namespace engine
