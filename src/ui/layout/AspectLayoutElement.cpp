/*
 * Works out the preferred height anew whenever the layout asks and stores no result; a resize of
 * its own rect or newly read fields mark the layout dirty so that it asks again.
 */
#include "ui/layout/AspectLayoutElement.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/JsonFields.h"
#include "engine/ui/RectTransform.h"

namespace quorbit {

float AspectLayoutElement::PreferredWidth() const { return std::max(referenceWidth_, 1.0f); }

float AspectLayoutElement::MinHeight() const { return std::max(minHeight_, 0.0f); }

float AspectLayoutElement::CalculateHeight() const {
    // The floor keeps a zero or negative ratio from dividing. Width 888 at ratio 2 gives 444; a
    // maximum of 300 cuts that to 300, and a minimum of 350 then lifts it to 350, so the minimum
    // wins over the maximum.
    float height = AvailableWidth() / std::max(aspectRatio_, 0.001f);
    if (maxHeight_ > 0) height = std::min(height, maxHeight_);
    return std::max(minHeight_, height);
}

float AspectLayoutElement::AvailableWidth() const {
    // The climb starts at the element itself, so a collapsed rect borrows the width of an
    // ancestor.
    for (const engine::GameObject* object = &GetGameObject(); object; object = object->Parent())
        if (const auto* rect = object->GetComponent<engine::RectTransform>(); rect && rect->GetRect().width > 1)
            return rect->GetRect().width;
    return referenceWidth_;
}

void AspectLayoutElement::OnEnable() {
    LayoutComponent::OnEnable();
    resized_ = engine::ScopedConnection<>(engine::RectTransform::Of(GetGameObject()).DimensionsChanged(),
                                          [this] { SetDirty(); });
}

void AspectLayoutElement::OnDisable() {
    // Ends the resize notices while disabled; OnEnable connects anew.
    resized_ = {};
    LayoutComponent::OnDisable();
}

void AspectLayoutElement::SetFields(const nlohmann::json& fields) {
    engine::ui_fields::Read(fields, "aspectRatio", aspectRatio_);
    engine::ui_fields::Read(fields, "referenceWidth", referenceWidth_);
    engine::ui_fields::Read(fields, "minHeight", minHeight_);
    engine::ui_fields::Read(fields, "maxHeight", maxHeight_);
    engine::ui_fields::Read(fields, "layoutPriority", layoutPriority_);
    SetDirty();
}

ENGINE_REGISTER_COMPONENT(AspectLayoutElement, "AspectLayoutElement");

}  // namespace quorbit
