#include "services/boot/ScenesBootStep.h"

#include "framework/scenes/Scenes.h"

namespace quorbit {

HALVICORN_BOOT_STEP(ScenesBootStep, .Order = 5);

engine::Task<void> ScenesBootStep::RunAsync() {
    halvicorn::Scenes::Initialize(nullptr);
    co_return;
}

}  // namespace quorbit
