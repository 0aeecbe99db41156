#pragma once
// The parts the components of one object play in the layout protocol, found by a type check only when
// the object's components change, so the many reads of a layout pass cost no cast.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/ui/LayoutProtocol.h"

namespace engine {

class Component;
class GameObject;
class LayoutGroup;

struct LayoutRole {
    Component* component;
    ILayoutElement* element;        // nullptr when it gives no sizes
    ILayoutController* controller;  // nullptr when it places nothing
    bool sizesItself;               // the controller sizes its own rect
    LayoutGroup* group;             // nullptr unless it places its children
};

class LayoutRoles {
public:
    // The roles of the object's components that take part, in component order.
    std::span<const LayoutRole> Of(const GameObject& object) const;
    // Whether the object's parts, enabled or not, are LayoutElements only (or none): sizes set by hand, which
    // nothing calculates and which do not follow the rect.
    bool OnlyFixedSizes(const GameObject& object) const {
        Of(object);
        return onlyFixedSizes_;
    }

    // Lists the roles of the object's components into roles, replacing what it held.
    static void Scan(const GameObject& object, std::vector<LayoutRole>& roles);

private:
    mutable std::vector<LayoutRole> roles_;
    mutable std::uint32_t version_ = 0;
    mutable bool scanned_ = false;
    mutable bool onlyFixedSizes_ = true;
};

}  // namespace engine
