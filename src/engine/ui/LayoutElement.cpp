/*
 * Loads the sizes set by hand on a layout element from template JSON and registers the component
 * under the name LayoutElement.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/JsonFields.h"

namespace engine {

void LayoutElement::SetFields(const nlohmann::json& fields) {
    ui_fields::Read(fields, "ignoreLayout", ignoreLayout_);
    ui_fields::Read(fields, "minWidth", minWidth_);
    ui_fields::Read(fields, "minHeight", minHeight_);
    ui_fields::Read(fields, "preferredWidth", preferredWidth_);
    ui_fields::Read(fields, "preferredHeight", preferredHeight_);
    ui_fields::Read(fields, "flexibleWidth", flexibleWidth_);
    ui_fields::Read(fields, "flexibleHeight", flexibleHeight_);
    ui_fields::Read(fields, "layoutPriority", layoutPriority_);
    // The reads above write the members without SetProperty, so the layout is marked once here,
    // even if no value changed.
    SetDirty();
}

ENGINE_REGISTER_COMPONENT(LayoutElement, "LayoutElement");

}  // namespace engine
