/*
 * Answers what the groups over an object add up to, through one upward walk that the three queries
 * share. WalkGroups picks the enabled groups and decides how far to climb, while each query's
 * visitor folds in one group at a time. Nothing is cached, so a changed flag or alpha counts at
 * the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/JsonFields.h"

namespace engine {
namespace {

// Calls visit on each enabled group from the object upward until a group ignores its parents
// or visit returns false.
template <typename Visit>
void WalkGroups(const GameObject& object, Visit visit) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        bool stop = false;
        for (Component* component : o->Components()) {
            auto* group = dynamic_cast<CanvasGroup*>(component);
            if (!group || !group->Enabled()) continue;
            if (!visit(*group)) return;
            // Noted rather than acted on, so other groups on the same object are still visited.
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop) return;
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    // The lambda assigns and returns the flag, so the first group that refuses ends the walk; with
    // no groups the answer stays true.
    WalkGroups(object, [&](const CanvasGroup& group) { return allowed = group.Interactable(); });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    WalkGroups(object, [&](const CanvasGroup& group) { return allowed = group.BlocksRaycasts(); });
    return allowed;
}

float CanvasGroup::CombinedAlpha(const GameObject& object) {
    float alpha = 1;
    WalkGroups(object, [&](const CanvasGroup& group) {
        alpha *= group.Alpha();
        return true;
    });
    return alpha;
}

void CanvasGroup::SetFields(const nlohmann::json& fields) {
    ui_fields::Read(fields, "alpha", alpha_);
    // The field is read straight into the member, so the setter runs afterwards to clamp it: 1.5
    // becomes 1.
    SetAlpha(alpha_);
    ui_fields::Read(fields, "interactable", interactable_);
    ui_fields::Read(fields, "blocksRaycasts", blocksRaycasts_);
    ui_fields::Read(fields, "ignoreParentGroups", ignoreParentGroups_);
}

nlohmann::json CanvasGroup::GetFields() const {
    return {{"alpha", alpha_},
            {"interactable", interactable_},
            {"blocksRaycasts", blocksRaycasts_},
            {"ignoreParentGroups", ignoreParentGroups_}};
}

ENGINE_REGISTER_COMPONENT(CanvasGroup, "CanvasGroup");

}  // namespace engine
