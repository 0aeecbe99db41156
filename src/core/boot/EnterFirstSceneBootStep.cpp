#include "core/boot/EnterFirstSceneBootStep.h"

#include "framework/scenes/Scenes.h"

namespace quorbit {

HALVICORN_BOOT_STEP(EnterFirstSceneBootStep, .Order = 1000);

engine::Task<void> EnterFirstSceneBootStep::RunAsync() {
    halvicorn::Scenes::Load("Loading");
    co_return;
}

}  // namespace quorbit
