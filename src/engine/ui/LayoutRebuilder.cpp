#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "engine/ui/LayoutProtocol.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct Participants {
    std::vector<ILayoutElement*> elements;        // hierarchy order
    std::vector<ILayoutController*> controllers;  // hierarchy order
};

void Collect(const GameObject& object, Participants& into) {
    if (!object.ActiveInHierarchy()) return;
    std::vector<ILayoutController*> others;
    for (Component* component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (auto* element = dynamic_cast<ILayoutElement*>(component)) into.elements.push_back(element);
        if (auto* self = dynamic_cast<ILayoutSelfController*>(component))
            into.controllers.push_back(self);
        else if (auto* controller = dynamic_cast<ILayoutController*>(component))
            others.push_back(controller);
    }
    into.controllers.insert(into.controllers.end(), others.begin(), others.end());
    for (const GameObject* child : object.Children()) Collect(*child, into);
}

void Run(const Participants& p) {
    for (auto it = p.elements.rbegin(); it != p.elements.rend(); ++it) (*it)->CalculateLayoutInputHorizontal();
    for (ILayoutController* controller : p.controllers) controller->SetLayoutHorizontal();
    for (auto it = p.elements.rbegin(); it != p.elements.rend(); ++it) (*it)->CalculateLayoutInputVertical();
    for (ILayoutController* controller : p.controllers) controller->SetLayoutVertical();
}

}  // namespace

void LayoutRebuilder::RebuildAll() {
    Participants p;
    for (GameObject* root : SceneGraph::Roots()) Collect(*root, p);
    Run(p);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    Participants p;
    Collect(root.GetGameObject(), p);
    Run(p);
}

}  // namespace engine
