/*
 * Hands a newly created GameSceneTransitionHandler to the scene system through a shared pointer,
 * then finishes without waiting.
 */
#include "services/boot/ScenesBootStep.h"

#include <memory>

#include "framework/scenes/Scenes.h"
#include "services/GameSceneTransitionHandler.h"

namespace quorbit {

engine::Task<void> ScenesBootStep::RunAsync() {
    halvicorn::Scenes::Initialize(std::make_shared<GameSceneTransitionHandler>());
    co_return;
}

}  // namespace quorbit
