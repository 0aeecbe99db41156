/*
 * Starts the game in a fixed order: backend and clock first, then ports, hooks and shaders, then
 * scene templates, and last the first scene, which loads with all of these in place.
 */
#include "root/App.h"

#include "core/time/ServerTime.h"
#include "engine/render/PlatformShaders.h"
#include "engine/scene/SceneManager.h"
#include "online/PublisherBackend.h"
#include "online/ServerClockTime.h"
#include "platform/files/DataPaths.h"
#include "progression/DailyReset.h"
#include "root/GamePorts.h"
#include "root/OfflineAppLifecycle.h"
#include "ui/unlock/FeatureUnlockRules.h"

namespace quorbit {

bool App::Start(const std::string& backendUrl) {
    if (backendUrl.empty()) {
        localBackend_.emplace(platform::LocalBackendDef{.dataDir = platform::DataPaths::DataFolder().string()});
        // Leaves before anything is installed, so a failed start changes no game wiring.
        if (!localBackend_->Start()) return false;
    }
    ConnectBackend(localBackend_ ? localBackend_->BaseUrl() : backendUrl);
    GamePorts::Install();
    OfflineAppLifecycle::Install();
    FeatureUnlockRules::Install();
    engine::PlatformShaders::Register();
    RegisterScenes();
    DailyReset::InstallMonitor();
    // Comes after RegisterScenes, which supplies the template registered under this name.
    engine::SceneManager::LoadScene("Bootstrap");
    return true;
}

void App::ConnectBackend(const std::string& baseUrl) {
    PublisherBackend::SetBaseUrl(baseUrl);
    ServerTime::SetSource(std::make_shared<ServerClockTime>());
}

void App::RegisterScenes() {
    // "Main" maps to the template "Scenes/Main".
    for (const char* scene : {"Bootstrap", "Loading", "Main"})
        engine::SceneManager::RegisterTemplate(scene, std::string("Scenes/") + scene);
}

}  // namespace quorbit
