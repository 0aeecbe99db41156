#pragma once
// Copies of object trees. The whole tree is built asleep, with every field set, and then takes
// its active flag, so components wake (Awake, OnEnable) in hierarchy order and each sees its
// complete tree; parts that are inactive wake at their first activation. A copy keeps the
// original's names; the root takes its local pose under the parent.

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace engine {

// A new tree from the template under the parent (a root in the scene for new roots when none).
// Fields a component's SetFields rejects are logged and keep their values.
GameObject& Instantiate(const Template& source, GameObject* parent = nullptr);
// A copy of a live tree. Components are copied through their registered type's GetFields and
// SetFields; a component whose type has no field getter is logged and left out. The copy is not
// persistent, whatever the original is.
GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);

}  // namespace engine
