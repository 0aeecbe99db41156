#pragma once
// The one cell that shows a graded item everywhere: grade background, frame colour, item icon (body and
// optional overlay), grade letters, label and description, or the empty state. Its parts are found by
// name at every draw, so pooled cells and different templates share it; every draw overwrites every part
// it touches.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/data/WeaponGrade.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UI_Image.h"

namespace quorbit {

class UI_DexCell : public halvicorn::UIBase {
public:
    static constexpr const char* CellButtonName = "btnCell";

    // Hides the mask, then draws. The background colour is the palette's and is not read.
    void Apply(std::optional<WeaponGrade> grade, bool empty, engine::Color background, const std::string& label,
               float fontSize, engine::SpriteHandle icon, engine::SpriteHandle overlayIcon,
               const std::string& description);
    // Shows or hides "Mask" when the cell has one.
    void SetMasked(bool masked);

    // No fields of its own; accepted so templates can place it.
    void SetFields(const nlohmann::json& fields) { (void)fields; }

protected:
    void OnInitialize() override;

private:
    void ApplyToRoot(std::optional<WeaponGrade> grade, bool empty, const std::string& label, float fontSize,
                     const engine::SpriteHandle& icon, const engine::SpriteHandle& overlayIcon,
                     const std::string& description);

    engine::Ref<engine::GameObject> mask_;
    engine::Ref<halvicorn::UI_Image> overlay_;
};

}  // namespace quorbit
