/*
 * Moves an image's settings to and from JSON. A fill amount is clamped on every path that sets it.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/JsonFields.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetFields(const nlohmann::json& fields) {
    SetGraphicFields(fields);
    std::string type;
    ui_fields::Read(fields, "type", type);
    // A missing or unknown name matches none of these and leaves the type as it was.
    if (type == "Simple") type_ = Type::Simple;
    if (type == "Sliced") type_ = Type::Sliced;
    if (type == "Filled") type_ = Type::Filled;
    // Read into a local first, so that a fill of 1.5 goes through the clamp and is stored as 1.
    float fill = fillAmount_;
    ui_fields::Read(fields, "fillAmount", fill);
    SetFillAmount(fill);
    ui_fields::Read(fields, "preserveAspect", preserveAspect_);
    ui_fields::Read(fields, "pixelsPerUnitMultiplier", pixelsPerUnitMultiplier_);
}

nlohmann::json Image::GetFields() const {
    // Indexed by the enum's value, so the names must keep the order of Type.
    static constexpr const char* kTypeNames[] = {"Simple", "Sliced", "Filled"};
    nlohmann::json fields = GraphicFields();
    fields["type"] = kTypeNames[static_cast<int>(type_)];
    fields["fillAmount"] = fillAmount_;
    fields["preserveAspect"] = preserveAspect_;
    fields["pixelsPerUnitMultiplier"] = pixelsPerUnitMultiplier_;
    return fields;
}

ENGINE_REGISTER_COMPONENT(Image, "Image");

}  // namespace engine
