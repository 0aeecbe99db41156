/*
 * Turns a template into live objects, and copies a live tree by first recording it as a template.
 * Snapshot reads a tree into TemplateNodes; Build walks such nodes, creating objects, setting
 * local poses and filling components through their registered type. Both Instantiate overloads end
 * in the same build.
 */
#include "engine/scene/Instantiate.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {

void Build(GameObject& object, const TemplateNode& node) {
    Transform& transform = object.GetTransform();
    transform.SetLocalPosition(node.position);
    transform.SetLocalRotation(node.rotation);
    transform.SetLocalScale(node.scale);
    for (const TemplateComponent& component : node.components) {
        Component& added = component.type->add(object);
        // A std::exception from setFields costs only this component's fields: it stays attached,
        // and the rest of the tree is still built.
        try {
            component.type->setFields(added, component.fields);
        } catch (const std::exception& e) {
            Log::Error("[Engine] Instantiate: fields of '" + component.type->name + "' on '" + node.name +
                       "' not set: " + e.what());
        }
    }
    for (const TemplateNode& childNode : node.children) {
        GameObject& child = GameObject::Create(childNode.name, &object);
        // Wakes nothing yet, since the root above is switched off until Build is done.
        child.SetActive(childNode.active);
        Build(child, childNode);
    }
}

TemplateNode Snapshot(const GameObject& object) {
    const Transform& transform = object.GetTransform();
    TemplateNode node{.name = object.Name(),
                      .active = object.ActiveSelf(),
                      .position = transform.LocalPosition(),
                      .rotation = transform.LocalRotation(),
                      .scale = transform.LocalScale()};
    for (const Component* component : object.Components()) {
        const ComponentType* type = ComponentRegistry::FindOf(*component);
        if (!type || !type->getFields) {
            Log::Error("[Engine] Instantiate: a component of '" + object.Name() +
                       "' has no registered field getter and is left out of the copy.");
            continue;
        }
        // Only the type pointer and the field values are recorded, so the node does not refer to
        // the live component.
        node.components.push_back({type, type->getFields(*component)});
    }
    for (const GameObject* child : object.Children()) node.children.push_back(Snapshot(*child));
    return node;
}

}  // namespace

GameObject& Instantiate(const Template& source, GameObject* parent) {
    const TemplateNode& node = source.Root();
    GameObject& root = GameObject::Create(node.name, parent);
    // Asleep while it is built, so no hook sees a half-made tree.
    root.SetActive(false);
    Build(root, node);
    root.SetActive(node.active);
    return root;
}

GameObject& Instantiate(const GameObject& original, GameObject* parent) {
    // The snapshot is complete before anything is created, so a copy placed under its own original
    // does not include itself.
    return Instantiate(Template("", Snapshot(original)), parent);
}

}  // namespace engine
