/*
 * Builds what a graphic draws each time it is asked: a material and a list of triangles, both run
 * through the enabled modifiers on the same object. Nothing built is stored, so the const getters
 * leave the graphic's own colour and material untouched. Derived classes change the shape by
 * overriding PopulateMesh, whose output then goes through the mesh modifiers.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IMaterialModifier.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/JsonFields.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::GetRectTransform() const { return RectTransform::Of(GetGameObject()); }

Canvas* Graphic::GetCanvas() const { return Canvas::Enclosing(GetGameObject()); }

void Graphic::Awake() { RectTransform::Of(GetGameObject()); }

namespace {

// visit(modifier) for each enabled component of the object that is a Modifier, in component order.
template <typename Modifier, typename Visit>
void ForEachModifier(const GameObject& object, Visit visit) {
    for (Component* component : object.Components())
        if (auto* modifier = dynamic_cast<Modifier*>(component); modifier && component->IsActiveAndEnabled())
            visit(*modifier);
}

}  // namespace

std::shared_ptr<Material> Graphic::MaterialForRendering() const {
    // Each modifier gets the result of the one before it, so component order matters. With no
    // material set, the first one is handed nullptr.
    std::shared_ptr<Material> material = material_;
    ForEachModifier<IMaterialModifier>(
        GetGameObject(), [&](IMaterialModifier& modifier) { material = modifier.GetModifiedMaterial(material); });
    return material;
}

std::vector<UIVertex> Graphic::MeshForRendering() const {
    std::vector<UIVertex> vertices;
    PopulateMesh(vertices);
    ForEachModifier<IMeshModifier>(GetGameObject(), [&](IMeshModifier& modifier) { modifier.ModifyMesh(vertices); });
    return vertices;
}

// The corners are in the rect's own coordinates: with x = -50 and width 100, u = 0 gives -50 and u
// = 1 gives 50.
void Graphic::PopulateMesh(std::vector<UIVertex>& vertices) const {
    const Rect rect = GetRectTransform().GetRect();
    const Color32 color = Color32::FromColor(color_);
    const auto corner = [&](float u, float v) {
        return UIVertex{{rect.x + u * rect.width, rect.y + v * rect.height, 0}, color, {u, v, 0, 0}};
    };
    const UIVertex bottomLeft = corner(0, 0), topLeft = corner(0, 1), topRight = corner(1, 1),
                   bottomRight = corner(1, 0);
    // Six vertices without indices: two triangles that share the diagonal from bottom left to top
    // right. Assigning replaces whatever the vector held.
    vertices.assign({bottomLeft, topLeft, topRight, topRight, bottomRight, bottomLeft});
}

void Graphic::SetGraphicFields(const nlohmann::json& fields) {
    ui_fields::Read(fields, "color", color_);
    ui_fields::Read(fields, "raycastTarget", raycastTarget_);
}

nlohmann::json Graphic::GraphicFields() const {
    // The pairs led by a string make a JSON object, and the four colour numbers an array in the
    // order r, g, b, a.
    return {{"color", {color_.r, color_.g, color_.b, color_.a}}, {"raycastTarget", raycastTarget_}};
}

}  // namespace engine
