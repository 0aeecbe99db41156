/*
 * Looks before adding, so repeated calls for an object share one renderer and its alpha.
 */
#include "engine/ui/CanvasRenderer.h"

#include "engine/scene/GameObject.h"

namespace engine {

CanvasRenderer& CanvasRenderer::Of(GameObject& object) {
    if (auto* renderer = object.GetComponent<CanvasRenderer>()) return *renderer;
    return object.AddComponent<CanvasRenderer>();
}

}  // namespace engine
