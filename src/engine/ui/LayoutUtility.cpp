/*
 * Merges what the enabled layout elements on one object ask for into a single minimum, preferred
 * and flexible size along an axis. Each of the three is resolved on its own, so they may come from
 * different components.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <limits>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutProtocol.h"

namespace engine {
namespace {

// One size: the highest priority that gave one so far, and its value.
class Resolved {
public:
    void Offer(float given, int priority) {
        // A negative size is not given, so an element of high priority that leaves it out does not
        // hide a lower one's; 0 counts as given.
        if (given < 0) return;
        if (priority > priority_) {
            priority_ = priority;
            value_ = given;
        } else if (priority == priority_) {
            // At equal priority the larger size wins: 30 and then 50 give 50.
            value_ = std::max(value_, given);
        }
    }
    float Value() const { return value_; }

private:
    float value_ = 0;
    int priority_ = std::numeric_limits<int>::min();
};

}  // namespace

LayoutSizes LayoutUtility::GetSizes(const RectTransform& rect, RectTransform::Axis axis) {
    const bool horizontal = axis == RectTransform::Axis::Horizontal;
    Resolved min, preferred, flexible;
    for (const LayoutRole& role : rect.LayoutRolesOfObject()) {
        const ILayoutElement* element = role.element;
        if (!element || !role.component->IsActiveAndEnabled()) continue;
        const int priority = element->LayoutPriority();
        const float elementMin = horizontal ? element->MinWidth() : element->MinHeight();
        min.Offer(elementMin, priority);
        // An element with a minimum of 40 and a preferred size of -1 offers 40 here.
        preferred.Offer(std::max(elementMin, horizontal ? element->PreferredWidth() : element->PreferredHeight()),
                        priority);
        flexible.Offer(horizontal ? element->FlexibleWidth() : element->FlexibleHeight(), priority);
    }
    // A higher priority may give only a preferred size of 20 while a lower one gives a minimum of
    // 60; the preferred size is then raised to 60.
    return {min.Value(), std::max(preferred.Value(), min.Value()), flexible.Value()};
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    const auto* element = rect.GetGameObject().GetComponent<LayoutElement>();
    return element && element->IsActiveAndEnabled() && element->IgnoreLayout();
}

}  // namespace engine
