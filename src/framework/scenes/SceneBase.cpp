/*
 * Waits frame by frame until the view's own scene is the active one, then publishes the view and
 * runs its one-time hook.
 */
#include "framework/scenes/SceneBase.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/scenes/Scenes.h"

namespace halvicorn {

void SceneBase::Start() { StartRoutine(WaitUntilActive()); }

engine::Routine SceneBase::WaitUntilActive() {
    const engine::Scene own = GetGameObject().GetScene();
    while (!(engine::SceneManager::GetActiveScene() == own)) co_await engine::WaitFrame{};
    Initialize();
}

bool SceneBase::Initialize() {
    if (initialized_) return false;
    // Set before OnInitialize runs, so a nested call returns false.
    initialized_ = true;
    Scenes::SetCurrent(this);
    OnInitialize();
    return true;
}

}  // namespace halvicorn
