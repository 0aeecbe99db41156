#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutProtocol.h"

namespace engine {
namespace {

using Axis = RectTransform::Axis;

template <typename Read>
float Resolve(const RectTransform& rect, Read read) {
    float value = 0;
    int priority = std::numeric_limits<int>::min();
    for (Component* component : rect.GetGameObject().Components()) {
        auto* element = dynamic_cast<ILayoutElement*>(component);
        if (!element || !component->IsActiveAndEnabled()) continue;
        const float given = read(*element);
        if (given < 0) continue;
        const int p = element->LayoutPriority();
        if (p > priority) {
            priority = p;
            value = given;
        } else if (p == priority) {
            value = std::max(value, given);
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, Axis axis) {
    return Resolve(rect,
                   [axis](const ILayoutElement& e) { return axis == Axis::Horizontal ? e.MinWidth() : e.MinHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, Axis axis) {
    const float preferred = Resolve(rect, [axis](const ILayoutElement& e) {
        return axis == Axis::Horizontal ? std::max(e.MinWidth(), e.PreferredWidth())
                                        : std::max(e.MinHeight(), e.PreferredHeight());
    });
    return std::max(preferred, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, Axis axis) {
    return Resolve(rect, [axis](const ILayoutElement& e) {
        return axis == Axis::Horizontal ? e.FlexibleWidth() : e.FlexibleHeight();
    });
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    const auto* element = rect.GetGameObject().GetComponent<LayoutElement>();
    return element && element->IsActiveAndEnabled() && element->IgnoreLayout();
}

}  // namespace engine
