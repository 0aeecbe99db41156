#pragma once
// The frame of a generic panel: its close button closes the owning panel (animated), and its
// "ContentRoot" is where the panel's content goes.

#include <nlohmann/json.hpp>

#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIBase.h"

namespace quorbit {

class UI_Panel_Generic;

class UI_PanelFrame : public halvicorn::UIBase {
public:
    // Remembers the owner; the optional "btnClose" under the frame closes it (nothing without one).
    void Bind(UI_Panel_Generic* owner);
    // The rect of the descendant "ContentRoot", else the frame's own; found once.
    engine::RectTransform* ContentRoot();

    void SetFields(const nlohmann::json&) {}

private:
    engine::Ref<engine::RectTransform> contentRoot_;
    engine::Ref<UI_Panel_Generic> owner_;
};

}  // namespace quorbit
