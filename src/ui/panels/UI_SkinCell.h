#pragma once
// One skin of the skin screen: the cat and face pictures, and a mask with a lock while the skin is not owned.
// The parts are found at initialisation; "imgSkin" and "imgFace" are required under "SkinArea" when that group
// exists.

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UI_Button.h"
#include "framework/ui/UI_Image.h"

namespace quorbit {

struct SkinRow;

class UI_SkinCell final : public halvicorn::UIBase {
public:
    // Draws the row (a missing row counts as not owned) and makes clicked the cell's only click action.
    void Apply(const SkinRow* row, std::function<void()> clicked);
    // The lock's rect; none without a lock.
    engine::RectTransform* LockRect() const;

    // No fields of its own; accepted so templates can place it.
    void SetFields(const nlohmann::json& fields) { (void)fields; }

protected:
    void OnInitialize() override;

private:
    engine::Ref<halvicorn::UI_Button> button_;
    engine::Ref<halvicorn::UI_Image> skin_;
    engine::Ref<halvicorn::UI_Image> face_;
    engine::Ref<engine::GameObject> mask_;
    engine::Ref<engine::GameObject> lock_;
};

}  // namespace quorbit
