#pragma once
// A view over the toolkit toggle on its object.

#include <nlohmann/json.hpp>

#include "engine/scene/Ref.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/UIBase.h"

namespace halvicorn {

class UI_Toggle : public UIBase {
public:
    // The toggle on the object, looked up on first use; nullptr when missing.
    engine::Toggle* Toggle();
    // The toggle's state; false without a toggle, where a write does nothing. A write notifies the
    // toggle's listeners of a real change.
    bool IsOn();
    void SetIsOn(bool on);

    // No fields of its own; accepted so templates can place it.
    void SetFields(const nlohmann::json& fields) { (void)fields; }

private:
    engine::Ref<engine::Toggle> toggle_;
};

}  // namespace halvicorn
