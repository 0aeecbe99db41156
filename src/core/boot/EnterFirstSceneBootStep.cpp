#include "core/boot/EnterFirstSceneBootStep.h"

#include "engine/async/NextFrame.h"
#include "framework/scenes/Scenes.h"

namespace quorbit {

engine::Task<void> EnterFirstSceneBootStep::RunAsync() {
    // A boot whose steps all finish at once is still inside the first scene's build, where the
    // engine refuses a load; the next frame is past it.
    co_await engine::NextFrame();
    halvicorn::Scenes::Load("Loading");
}

}  // namespace quorbit
