/*
 * Keeps at most one backdrop object for a stage field and passes calls on to its component. Setup
 * creates the object on first need and configures it again on each later call; release destroys
 * it, and a later setup can make a new one. Other calls look the component up through the handle
 * each time, so they fall through quietly when there is none.
 */
#include "stage/backdrop/StageScrollingBackgroundController.h"

#include "core/resources/ResourceManager.h"
#include "core/resources/TemplateLoader.h"
#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneGraph.h"
#include "stage/backdrop/IScrollingBackdrop.h"

namespace quorbit {

void StageScrollingBackgroundController::Setup(engine::GameObject* root, engine::Camera* camera,
                                               engine::Vector3 direction, int stage, bool worldLocked, bool singleTile,
                                               bool horizontalThreeTileMap) {
    // Tested before the root and the camera, so an old backdrop is removed even when those are
    // null.
    if (!layout_.HasBackdropLayers()) {
        Release();
        return;
    }
    // An existing backdrop stays as it was last configured.
    if (!root || !camera) return;
    if (!background_) {
        const auto prefab = ResourceManager::GetShared<engine::Template>("PF_ScrollingBackground");
        if (!prefab) {
            engine::Log::Error("[StageField] PF_ScrollingBackground prefab not found.");
            return;
        }
        engine::GameObject& created = engine::Instantiate(*prefab, root);
        created.SetName("ScrollingBackground");
        background_ = &created;
    }
    if (IScrollingBackdrop* backdrop = Backdrop())
        backdrop->Configure(*camera, direction, stage, worldLocked, singleTile, horizontalThreeTileMap);
}

void StageScrollingBackgroundController::Release() {
    if (engine::GameObject* object = background_.Get()) engine::SceneGraph::Destroy(object);
    background_ = {};
}

void StageScrollingBackgroundController::SetWorldMotion(float degrees, float travelSpeed) {
    if (IScrollingBackdrop* backdrop = Backdrop()) backdrop->SetWorldMotion(degrees, travelSpeed);
}

std::optional<engine::Rect> StageScrollingBackgroundController::TryGetWorldBounds() const {
    const IScrollingBackdrop* backdrop = Backdrop();
    return backdrop ? backdrop->TryGetWorldBounds() : std::nullopt;
}

// Null both when the object is gone and when it carries no such component, so callers need just
// one test.
IScrollingBackdrop* StageScrollingBackgroundController::Backdrop() const {
    const engine::GameObject* object = background_.Get();
    return object ? object->GetComponent<IScrollingBackdrop>() : nullptr;
}

}  // namespace quorbit
