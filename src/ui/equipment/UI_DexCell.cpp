/*
 * Draws one cell in a single pass over its named parts: background, frames, icon, grade letters,
 * label and description. An empty cell takes the same path as a filled one, with the item parts
 * hidden and "txtEmpty" shown. Only the mask and the overlay widget are remembered between draws;
 * parts a template lacks are skipped.
 */
#include "ui/equipment/UI_DexCell.h"

#include <string_view>

#include "core/numbers/NumberText.h"
#include "core/scene/TransformFinder.h"
#include "core/ui/UIBinder.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/ui/UI_Text.h"
#include "progression/Weapon.h"
#include "ui/equipment/UIGradePalette.h"
#include "ui/equipment/UIWeaponIconComposer.h"

namespace quorbit {
namespace {

bool IsFrameName(std::string_view name) { return name == "imgCell_F" || name.ends_with("_F"); }

void SetVisible(engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

// Writes the text and shows the label only when it has something to show.
void ShowText(halvicorn::UI_Text* text, bool visible, const std::string& value) {
    if (!text) return;
    text->SetText(visible ? value : std::string());
    text->GetGameObject().SetActive(visible);
}

}  // namespace

void UI_DexCell::OnInitialize() { mask_ = TransformFinder::TryChild(&GetGameObject(), "Mask"); }

void UI_DexCell::Apply(std::optional<WeaponGrade> grade, bool empty, engine::Color background, const std::string& label,
                       float fontSize, engine::SpriteHandle icon, engine::SpriteHandle overlayIcon,
                       const std::string& description) {
    (void)background;
    // Initialize comes first because it finds the mask. Each draw hides the mask again, so a
    // caller that wants a masked cell has to call SetMasked after Apply.
    Initialize();
    SetVisible(mask_.Get(), false);
    ApplyToRoot(grade, empty, label, fontSize, icon, overlayIcon, description);
}

void UI_DexCell::SetMasked(bool masked) {
    Initialize();
    SetVisible(mask_.Get(), masked);
}

void UI_DexCell::ApplyToRoot(std::optional<WeaponGrade> grade, bool empty, const std::string& label, float fontSize,
                             const engine::SpriteHandle& icon, const engine::SpriteHandle& overlayIcon,
                             const std::string& description) {
    engine::GameObject& root = GetGameObject();
    // The background sits on the button, which may be the root itself or a child. A template with
    // neither uses the root's own image.
    engine::GameObject* button =
        root.Name() == CellButtonName ? &root : TransformFinder::TryChild(&root, CellButtonName);
    if (!button) button = &root;
    // An empty cell passes no grade even when the caller gave one, so no grade colour shows behind
    // an empty cell.
    UIGradePalette::ApplyDexCellBackground(button->GetComponent<halvicorn::UI_Image>(), empty ? std::nullopt : grade);

    const engine::Color frame = empty ? UIGradePalette::EmptyDexCell : UIGradePalette::FrameOutline;
    root.ForEachComponentInChildren<halvicorn::UI_Image>([&](halvicorn::UI_Image& image) {
        if (IsFrameName(image.GetGameObject().Name())) image.SetColor(frame);
    });

    SetVisible(TransformFinder::TryChild(&root, "CellInfo"), !empty);

    auto* body = UIBinder::TryComponent<halvicorn::UI_Image>(&root, "imgCellIcon");
    if (body && empty) {
        // The remembered overlay may be null here; Clear then searches for it from the body.
        UIWeaponIconComposer::Clear(body, overlay_.Get());
    } else if (body) {
        // Known up front, so a weapon without an overlay still hides one left from a pooled draw.
        if (!overlay_) overlay_ = UIBinder::TryComponent<halvicorn::UI_Image>(&root, UIWeaponIconComposer::OverlayName);
        UIWeaponIconComposer::Apply(body, overlay_, icon, overlayIcon);
    }
    SetVisible(TransformFinder::TryChild(&root, "txtEmpty"), empty);

    if (auto* rank = UIBinder::TryComponent<halvicorn::UI_Text>(&root, "txtRank")) {
        // The letters need both a filled cell and a grade. Text and colour are written whenever
        // there is a grade, even while the label is hidden.
        const bool shown = !empty && grade.has_value();
        rank->GetGameObject().SetActive(shown);
        if (grade) {
            rank->SetText(Weapon::GradeName(*grade));
            rank->SetColor(UIGradePalette::Text(*grade));
        }
    }

    auto* labelText = UIBinder::TryComponent<halvicorn::UI_Text>(&root, "txtLabel");
    auto* typeText = UIBinder::TryComponent<halvicorn::UI_Text>(&root, "txtType");
    // With both labels present, "txtType" takes the text and "txtLabel" is blanked and hidden, so
    // the label does not appear twice. With only one of them, that one is used.
    if (labelText && typeText) {
        ShowText(labelText, false, {});
        labelText = typeText;
    } else if (!labelText) {
        labelText = typeText;
    }
    if (labelText) {
        ShowText(labelText, !empty && !NumberText::IsBlank(label), label);
        // A font size of zero or less keeps the size the label already has.
        if (fontSize > 0 && labelText->Label()) labelText->Label()->SetFontSize(fontSize);
    }

    ShowText(UIBinder::TryComponent<halvicorn::UI_Text>(&root, "txtDesc"), !empty && !NumberText::IsBlank(description),
             description);
}

ENGINE_REGISTER_COMPONENT(UI_DexCell, "UI_DexCell");

}  // namespace quorbit
