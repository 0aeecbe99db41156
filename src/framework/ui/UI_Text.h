#pragma once
// A view over the toolkit label on its object.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIBase.h"

namespace halvicorn {

class UI_Text : public UIBase {
public:
    // The label on the object, looked up on first use; nullptr when missing.
    engine::Text* Label();
    // The label's text; none without a label, where a write does nothing.
    std::optional<std::string> Text();
    void SetText(std::string text);
    // The label's colour; opaque white without a label, where a write does nothing.
    engine::Color Color();
    void SetColor(engine::Color color);

    // No fields of its own; accepted so templates can place it.
    void SetFields(const nlohmann::json& fields) { (void)fields; }

private:
    engine::Ref<engine::Text> label_;
};

}  // namespace halvicorn
