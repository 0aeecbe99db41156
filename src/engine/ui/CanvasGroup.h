#pragma once
// Alpha and input flags for a whole subtree. The enabled groups on an object and its ancestors
// combine: alpha multiplies, and any group that is not interactable or does not block raycasts
// turns that off below it. A group that ignores parent groups ends the walk up.

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup final : public Component {
public:
    float Alpha() const { return alpha_; }
    // Clamped to [0, 1].
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    // Whether the groups over the object (itself included) let its controls be used.
    static bool AllowsInteraction(const GameObject& object);
    // Whether the groups over the object let its graphics be hit.
    static bool AllowsRaycasts(const GameObject& object);
    // The product of the groups' alphas over the object.
    static float CombinedAlpha(const GameObject& object);

    // Fields: alpha, interactable, blocksRaycasts, ignoreParentGroups.
    void SetFields(const nlohmann::json& fields);
    nlohmann::json GetFields() const;

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
