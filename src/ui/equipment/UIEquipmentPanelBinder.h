#pragma once
// How the equipment screens find their panel body, slots, inventory grid and named controls. Stateless.

#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UI_Button.h"
#include "framework/ui/UI_Text.h"

namespace quorbit {

class UIEquipmentPanelBinder {
public:
    UIEquipmentPanelBinder() = delete;

    // "imgPanel" under the owner, logged when missing.
    static engine::GameObject* PanelRoot(const engine::GameObject* owner);
    // Every T under the panel, inactive ones included, in hierarchy order; empty without a panel.
    template <typename T>
    static std::vector<T*> Slots(const engine::GameObject* panel) {
        return panel ? panel->GetComponentsInChildren<T>() : std::vector<T*>{};
    }
    // The "Grid" rect holding the most cells named from the prefix (the first on a tie); logged when
    // there is none, warned when it holds fewer than expected.
    static engine::RectTransform* InventoryGrid(const engine::GameObject* panel, std::string_view cellPrefix,
                                                int expectedCount, std::string_view context);
    // The UI_Button on the named descendant; a missing child is logged only when required, a child
    // without a button always.
    static halvicorn::UI_Button* Button(const engine::GameObject* root, std::string_view name,
                                        std::string_view context, bool required);
    // The UI_Text on the named descendant, or none, silently.
    static halvicorn::UI_Text* Text(const engine::GameObject* root, std::string_view name);
    // Nodes under root, root and inactive ones included, whose name starts with the prefix.
    static int CountCells(const engine::GameObject& root, std::string_view prefix);
};

}  // namespace quorbit
