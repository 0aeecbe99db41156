/*
 * Reports the HUD as text: the levels its upgrade buttons display, what the player's taps bought
 * and claimed, whether it sleeps, and its visible texts. Levels come from the text components
 * rather than from the upgrade state, so the line tells what is on display. Both summaries look
 * the HUD up through HudRoot() at each call, and a missing HUD becomes a phrase in the output.
 */
#include "HudSummary.h"

#include "core/scene/TransformFinder.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_Hud.h"
#include "engine/ui/Text.h"
#include "ui/input/HudSleepModeController.h"

namespace quorbit {
namespace {

const engine::GameObject* HudRoot() {
    UIManager* ui = ServiceRootUI::Current();
    const UI_Hud* hud = ui ? ui->ResolveHud(true) : nullptr;
    return hud ? &hud->GetGameObject() : nullptr;
}

std::string ShownLevels(const engine::GameObject* root) {
    if (!root) return "no HUD";
    std::string line;
    for (const HudPlayer::UpgradeButton& upgrade : HudPlayer::UpgradeButtons) {
        const engine::GameObject* button = TransformFinder::TryChild(root, upgrade.name);
        const auto* level = TransformFinder::TryComponent<engine::Text>(button, "txtLevel");
        // A missing or inactive text reads "not shown", while an active one with nothing visible
        // ends up as "blank", so the two cases stay apart.
        std::string shown = level && level->IsActiveAndEnabled() ? level->VisibleText() : "not shown";
        if (shown.empty()) shown = "blank";
        // "UI_Button_Upgrade_Attack" reads "Attack".
        line += (line.empty() ? "" : ", ") + std::string(upgrade.name.substr(upgrade.name.rfind('_') + 1)) + " " + shown;
    }
    return line;
}

}  // namespace

std::string HudSummaryLines(const HudPlayer* player) {
    // A null player gets its own wording, which tells it apart from a player that bought 0.
    const std::string bought = player ? std::to_string(player->UpgradesBought()) : "none (hands off)";
    const std::string claimed = player ? std::to_string(player->QuestsClaimed()) : "none (hands off)";
    return "upgrade levels shown: " + ShownLevels(HudRoot()) + '\n' + "upgrades bought by taps: " + bought + '\n' +
           "quests claimed by taps: " + claimed + '\n' +
           "HUD: " + (HudSleepModeController::IsSleeping() ? "asleep" : "awake") + '\n';
}

std::string HudTextLines() {
    const engine::GameObject* root = HudRoot();
    if (!root) return "HUD texts: no HUD\n";
    std::string lines = "HUD texts:\n";
    for (engine::Text* text : root->GetComponentsInChildren<engine::Text>())
        if (const std::string shown = text->IsActiveAndEnabled() ? text->VisibleText() : ""; !shown.empty())
            lines += "  " + shown + '\n';
    return lines;
}

}  // namespace quorbit
