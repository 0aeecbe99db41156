#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/JsonFields.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::GetRectTransform() const { return RectTransform::Of(GetGameObject()); }

Canvas* Graphic::GetCanvas() const { return Canvas::Enclosing(GetGameObject()); }

void Graphic::Awake() { RectTransform::Of(GetGameObject()); }

void Graphic::SetGraphicFields(const nlohmann::json& fields) {
    ui_fields::Read(fields, "color", color_);
    ui_fields::Read(fields, "raycastTarget", raycastTarget_);
}

nlohmann::json Graphic::GraphicFields() const {
    return {{"color", {color_.r, color_.g, color_.b, color_.a}}, {"raycastTarget", raycastTarget_}};
}

}  // namespace engine
