#include "BootedGame.h"

#include "engine/core/Engine.h"
#include "engine/core/FrameLoop.h"
#include "engine/resources/Resources.h"
#include "platform/files/DataPaths.h"

namespace bench_support {

BootedGame::BootedGame(const std::function<bool()>& ready) {
    engine::Engine::ResetStatics();
    engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    platform::DataPaths::SetDataFolder(data_.Path());
    ready_ = app_.Start({}) && engine::FrameLoop().RunUntil(ready, 60);
}

BootedGame::~BootedGame() { engine::Engine::ResetStatics(); }

}  // namespace bench_support
