/*
 * Turns the active state of one key into enabled or disabled graphics on the badge and below it.
 * Enabling subscribes to the manager and reads the state at once; after that a manager
 * announcement or a new key leads to the same Refresh, which asks the manager again and hands the
 * answer to Show.
 */
#include "ui/reddot/UI_RedDot.h"

#include "core/reddot/RedDotManager.h"
#include "core/reddot/ServiceRootRedDot.h"
#include "core/scene/TransformFinder.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Graphic.h"

namespace quorbit {

void UI_RedDot::SetFields(const nlohmann::json& fields) {
    // A missing or non-integer "key" leaves the present key in place.
    if (const auto key = fields.find("key"); key != fields.end() && key->is_number_integer())
        key_ = static_cast<RedDotKey>(key->get<int>());
}

engine::GameObject* UI_RedDot::KeyBadgeOf(const engine::GameObject* icon, RedDotKey key, std::string_view missingView) {
    engine::GameObject* badge = TransformFinder::TryChild(icon, "UI_RedDot");
    if (!badge) return nullptr;
    if (auto* view = badge->GetComponent<UI_RedDot>())
        view->SetKey(key);
    else if (!missingView.empty())
        engine::Log::Error(missingView);
    return badge;
}

void UI_RedDot::SetKey(RedDotKey key) {
    key_ = key;
    Refresh();
}

void UI_RedDot::Refresh() {
    const RedDotManager* manager = ServiceRootRedDot::Current();
    // Without a manager the badge is hidden.
    Show(manager && manager->IsActive(key_));
}

void UI_RedDot::Show(bool visible) {
    visible_ = visible;
    // Only the graphics are switched, so the component itself stays enabled and keeps listening
    // for the change that lights it again.
    GetGameObject().ForEachComponentInChildren<engine::Graphic>(
        [visible](engine::Graphic& graphic) { graphic.SetEnabled(visible); });
}

void UI_RedDot::OnEnable() {
    UIBase::OnEnable();
    if (RedDotManager* manager = ServiceRootRedDot::Current())
        changed_ = engine::ScopedConnection<>(manager->Changed(), [this] { Refresh(); });
    // Changes announced while the badge was disabled did not reach it, so the state is read anew.
    Refresh();
}

void UI_RedDot::OnDisable() { changed_ = {}; }

ENGINE_REGISTER_COMPONENT(UI_RedDot, "UI_RedDot");

}  // namespace quorbit
