/*
 * Boots the game for a benchmark: both constructors go through Boot, which resets the statics,
 * sets the folders, starts the app and runs frames until the caller's condition holds.
 */
#include "BootedGame.h"

#include "engine/core/Engine.h"
#include "engine/core/FrameLoop.h"
#include "engine/resources/Resources.h"
#include "platform/files/DataPaths.h"

namespace bench_support {

BootedGame::BootedGame(const std::function<bool()>& ready) : ownData_(std::in_place) { Boot(ownData_->Path(), ready); }

BootedGame::BootedGame(const std::filesystem::path& dataFolder, const std::function<bool()>& ready) {
    Boot(dataFolder, ready);
}

// Runs before the members are destroyed, so the app and any temporary folder still exist during
// the reset.
BootedGame::~BootedGame() { engine::Engine::ResetStatics(); }

void BootedGame::Boot(const std::filesystem::path& dataFolder, const std::function<bool()>& ready) {
    engine::Engine::ResetStatics();
    engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    platform::DataPaths::SetDataFolder(dataFolder);
    // If the app does not start, no frame runs and ready_ is false.
    ready_ = app_.Start({}) && engine::FrameLoop().RunUntil(ready, 60);
}

}  // namespace bench_support
