#pragma once
// What a player's finger can reach: objects shown and taking input, and the point it presses on them.

#include <optional>
#include <string_view>

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"

namespace quorbit {

// A press on one screen point and the release there, or at the end of a drag.
struct Gesture {
    engine::Vector2 at;
    std::optional<engine::Vector2> dragTo;
};

// Active in the hierarchy, with a rect, taking input, and nothing in front of its centre.
bool IsReachable(const engine::GameObject& object);
// The descendant of that name when it is reachable and has an interactable button; none else.
engine::GameObject* Tappable(const engine::GameObject* root, std::string_view name);
// A HUD icon shows itself unlocked: its "Mask" overlay, if it has one, is hidden.
bool ShowsUnlocked(const engine::GameObject& icon);
// The centre of the object's rect on screen; the object has a rect.
engine::Vector2 ScreenCentre(const engine::GameObject& object);

}  // namespace quorbit
