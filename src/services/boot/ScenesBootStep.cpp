#include "services/boot/ScenesBootStep.h"

#include "framework/scenes/Scenes.h"

namespace quorbit {

engine::Task<void> ScenesBootStep::RunAsync() {
    halvicorn::Scenes::Initialize(nullptr);
    co_return;
}

}  // namespace quorbit
