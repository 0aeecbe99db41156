/*
 * Tests a screen point against the crop rects above an object by walking up its parents; the first
 * enabled mask that misses the point settles it.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

bool RectMask2D::AllowsPoint(const GameObject& object, Vector2 screenPoint) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        const auto* mask = o->GetComponent<RectMask2D>();
        if (!mask || !mask->IsActiveAndEnabled()) continue;
        const auto* rect = o->GetComponent<RectTransform>();
        // A mask on an object without a RectTransform has no rect to test and lets the point
        // through.
        if (rect && !RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint)) return false;
    }
    return true;
}

ENGINE_REGISTER_COMPONENT(RectMask2D, "RectMask2D");

}  // namespace engine
