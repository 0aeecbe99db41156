/*
 * Finds the bar that stands for a currency. Find turns the bar's icon into the end point of a
 * flight, and Bounce, which starts from an icon name and maps it to a currency first, pulses the
 * bar. Both ask for the active info bar before the named HUD bar, so flight and bounce follow the
 * same preference. Bars are looked up at each call and not kept, so a bar that was hidden or
 * replaced meanwhile is not used.
 */
#include "ui/hud/CollectItemReceivers.h"

#include "core/scene/TransformFinder.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "ui/hud/CollectItemReceiverPulse.h"
#include "ui/hud/UIRewardCollectLayer.h"
#include "ui/hud/UI_InfoBar.h"

namespace quorbit {
namespace {

// The HUD's bar of that name under the interface root while it is active in the hierarchy.
engine::GameObject* NamedBar(CurrencyType currency) {
    // Other currencies, such as training points, have no named bar and depend on an active info
    // bar alone.
    const char* name = currency == CurrencyType::Gold                                           ? "UI_InfoBar_Top"
                       : currency == CurrencyType::Star || currency == CurrencyType::EngineCoin ? "UI_InfoBar_Bottom"
                                                                                                : nullptr;
    UIManager* ui = ServiceRootUI::Current();
    if (!name || !ui) return nullptr;
    engine::GameObject* bar = TransformFinder::TryChild(ui->Root(), name);
    return bar && bar->ActiveInHierarchy() ? bar : nullptr;
}

std::optional<ReceiverTarget> TargetAt(const engine::RectTransform* icon) {
    if (!icon) return std::nullopt;
    const std::optional<engine::Vector2> centre = UIRewardCollectLayer::CentreToLocal(*icon);
    if (!centre) return std::nullopt;
    return ReceiverTarget{*centre, icon->GetRect().Size()};
}

std::optional<CurrencyType> CurrencyOfIcon(std::string_view iconName) {
    if (iconName == "UI_Icon_Coin") return CurrencyType::Gold;
    if (iconName == "UI_Icon_Star") return CurrencyType::Star;
    if (iconName == "UI_Icon_Engine") return CurrencyType::EngineCoin;
    if (iconName == "UI_Icon_Training") return CurrencyType::TrainingPoint;
    // An icon name outside this list ends in no bounce.
    return std::nullopt;
}

}  // namespace

std::optional<ReceiverTarget> CollectItemReceivers::Find(CurrencyType currency) {
    // The named bar is also tried when the info bar has no icon or its centre cannot be converted.
    if (const auto bar = UI_InfoBar::TryGetActiveReceiver(currency))
        if (auto target = TargetAt(bar->icon)) return target;
    const engine::GameObject* named = NamedBar(currency);
    if (!named) return std::nullopt;
    const engine::GameObject* icon = TransformFinder::TryChild(named, "imgInfoBar_Icon");
    // A bar without the icon child is aimed at as a whole.
    return TargetAt((icon ? icon : named)->GetComponent<engine::RectTransform>());
}

void CollectItemReceivers::Bounce(std::string_view iconName) {
    const std::optional<CurrencyType> currency = CurrencyOfIcon(iconName);
    if (!currency) return;
    // An active info bar settles the choice, so the named bar does not bounce as well.
    if (const auto bar = UI_InfoBar::TryGetActiveReceiver(*currency)) {
        CollectItemReceiverPulse::Play(bar->bar);
    } else if (engine::GameObject* named = NamedBar(*currency)) {
        CollectItemReceiverPulse::Play(named->GetComponent<engine::RectTransform>());
    }
}

}  // namespace quorbit
