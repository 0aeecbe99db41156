#pragma once
// Visits a node and all its descendants, inactive ones included, in depth-first pre-order (hierarchy
// order).

#include "engine/scene/GameObject.h"

namespace quorbit {

template <typename Node, typename Visit>
void VisitPreOrder(Node& node, Visit&& visit) {
    visit(node);
    for (engine::GameObject* child : node.Children()) VisitPreOrder(*child, visit);
}

}  // namespace quorbit
