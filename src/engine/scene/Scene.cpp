/*
 * Answers queries from a record that handles share, so a status change shows in each handle to
 * that scene at once, and a handle without a record gets fixed defaults.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/detail/SceneState.h"

namespace engine {
namespace {
// Name() returns a reference, so a handle without a record needs a string that outlives the call.
const std::string kNoName;
}

bool Scene::IsValid() const { return state_ && state_->status != detail::SceneStatus::Unloaded; }

bool Scene::IsLoaded() const { return state_ && state_->status == detail::SceneStatus::Loaded; }

const std::string& Scene::Name() const { return state_ ? state_->name : kNoName; }

int Scene::BuildIndex() const { return state_ ? state_->buildIndex : -1; }

int Scene::Handle() const { return state_ ? state_->handle : 0; }

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    if (!IsValid()) return roots;
    for (GameObject* root : SceneGraph::Roots())
        if (root->GetScene() == *this) roots.push_back(root);
    return roots;
}

}  // namespace engine
