/*
 * Finds which components of an object take part in layout and caches the answer. Of scans again
 * only when the object's ComponentsVersion has moved on, while Scan fills a caller's list and
 * leaves the cache alone.
 */
#include "engine/ui/LayoutRoles.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

std::span<const LayoutRole> LayoutRoles::Of(const GameObject& object) const {
    // scanned_ forces the first scan even if the object's version equals the initial 0.
    if (!scanned_ || version_ != object.ComponentsVersion()) {
        Scan(object, roles_);
        version_ = object.ComponentsVersion();
        scanned_ = true;
        onlyFixedSizes_ = std::all_of(roles_.begin(), roles_.end(), [](const LayoutRole& role) {
            return dynamic_cast<const LayoutElement*>(role.component) != nullptr;
        });
    }
    // The span points into roles_, so it holds only until the next rescan.
    return roles_;
}

void LayoutRoles::Scan(const GameObject& object, std::vector<LayoutRole>& roles) {
    roles.clear();
    for (Component* component : object.Components()) {
        auto* element = dynamic_cast<ILayoutElement*>(component);
        auto* controller = dynamic_cast<ILayoutController*>(component);
        // One component can play both parts, as a LayoutGroup does.
        if (!element && !controller) continue;
        roles.push_back({.component = component,
                         .element = element,
                         .controller = controller,
                         .sizesItself = dynamic_cast<ILayoutSelfController*>(component) != nullptr,
                         .group = dynamic_cast<LayoutGroup*>(component)});
    }
}

}  // namespace engine
