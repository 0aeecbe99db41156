/*
 * Finds the parts of an equipment panel by node name and component type, keeping no state between
 * calls. The grid search walks the panel once and runs CountCells on each candidate, so the choice
 * depends on how the cells are named in the hierarchy. Failures come back as null, so callers must
 * check what they receive.
 */
#include "ui/equipment/UIEquipmentPanelBinder.h"

#include <string>

#include "core/scene/PreOrder.h"
#include "core/scene/TransformFinder.h"
#include "core/ui/UIBinder.h"
#include "engine/core/Log.h"

namespace quorbit {
engine::GameObject* UIEquipmentPanelBinder::PanelRoot(const engine::GameObject* owner) {
    return UIBinder::Child(owner, "imgPanel");
}

engine::RectTransform* UIEquipmentPanelBinder::InventoryGrid(const engine::GameObject* panel,
                                                             std::string_view cellPrefix, int expectedCount,
                                                             std::string_view context) {
    engine::RectTransform* best = nullptr;
    // Starts below zero so that a Grid without a matching cell still beats having no grid: its
    // count of 0 is greater than -1.
    int bestCount = -1;
    auto consider = [&](const engine::GameObject& node) {
        if (node.Name() != "Grid") return;
        auto* rect = node.GetComponent<engine::RectTransform>();
        if (!rect) return;
        const int count = CountCells(node, cellPrefix);
        // The strict comparison keeps the earlier grid on a tie. Counts cover the whole subtree,
        // so a Grid that wraps another one counts at least as many cells and, being visited first,
        // wins.
        if (count > bestCount) {
            best = rect;
            bestCount = count;
        }
    };
    if (panel) VisitPreOrder(*panel, consider);
    if (!best) {
        engine::Log::Error("[" + std::string(context) + "] Missing inventory Grid.");
        return nullptr;
    }
    // A short count only warns and the grid is still returned: with 12 cells found and 20
    // expected, the log shows 12/20.
    if (bestCount < expectedCount)
        engine::Log::Warning("[" + std::string(context) + "] Selected Grid '" + best->GetGameObject().Name() +
                             "' has " + std::to_string(bestCount) + "/" + std::to_string(expectedCount) + " '" +
                             std::string(cellPrefix) + "' entries.");
    return best;
}

halvicorn::UI_Button* UIEquipmentPanelBinder::Button(const engine::GameObject* root, std::string_view name,
                                                     std::string_view context, bool required) {
    // Both lookups return null for a missing child; the required flag only chooses the one that is
    // given the context for its log.
    engine::GameObject* child =
        required ? TransformFinder::Child(root, name, context) : TransformFinder::TryChild(root, name);
    if (!child) return nullptr;
    auto* button = child->GetComponent<halvicorn::UI_Button>();
    if (!button) engine::Log::Error("[" + std::string(context) + "] '" + child->Name() + "' is missing UI_Button.");
    return button;
}

halvicorn::UI_Text* UIEquipmentPanelBinder::Text(const engine::GameObject* root, std::string_view name) {
    return UIBinder::TryUiText(root, name);
}

int UIEquipmentPanelBinder::CountCells(const engine::GameObject& root, std::string_view prefix) {
    int count = 0;
    auto tally = [&](const engine::GameObject& node) {
        if (std::string_view(node.Name()).starts_with(prefix)) ++count;
    };
    VisitPreOrder(root, tally);
    return count;
}

}  // namespace quorbit
