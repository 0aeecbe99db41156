// The headless game.

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <optional>

#include "core/currency/GoldWallet.h"
#include "core/currency/Stars.h"
#include "core/time/ServerTime.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "framework/boot/Boot.h"
#include "framework/save/Save.h"
#include "online/PublisherBackend.h"
#include "online/ServerClockTime.h"
#include "platform/backend/LocalBackend.h"
#include "platform/files/DataPaths.h"

namespace {

struct PlayOptions {
    double seconds = 60;
    std::string dataDir;
    std::string assetsDir = QUORBIT_ASSETS_DIR;
    std::string backendUrl;
    bool realtime = false;
};

int Play(const PlayOptions& options) {
    engine::ConsoleLogSink console;
    engine::Log::AddSink(&console);
    engine::Engine::ResetStatics();
    engine::Resources::SetRoot(options.assetsDir);
    platform::DataPaths::SetDataFolder(options.dataDir);
    // Without a configured backend the game talks to a local stand-in on loopback.
    std::optional<platform::LocalBackend> localBackend;
    if (options.backendUrl.empty()) {
        localBackend.emplace(platform::LocalBackendDef{.dataDir = platform::DataPaths::DataFolder().string()});
        if (!localBackend->Start()) {
            std::cerr << "could not start the local backend\n";
            engine::Log::RemoveSink(&console);
            return 1;
        }
    }
    quorbit::PublisherBackend::SetBaseUrl(localBackend ? localBackend->BaseUrl() : options.backendUrl);
    quorbit::ServerTime::SetSource(std::make_shared<quorbit::ServerClockTime>());
    // The first scene holds the entry view that starts the boot.
    engine::SceneManager::RegisterTemplate("Bootstrap", "Scenes/Bootstrap");
    // The boot's last step enters "Loading"; the loading screen goes on to "Main".
    engine::SceneManager::RegisterTemplate("Loading", "Scenes/Loading");
    engine::SceneManager::RegisterTemplate("Main", "Scenes/Main");
    engine::SceneManager::LoadScene("Bootstrap");

    engine::FrameLoop loop({.realtime = options.realtime});
    loop.RunFor(options.seconds);
    // The play time is over: what the player earned must outlive the process.
    halvicorn::Save::SaveAll();

    std::cout << "frames: " << engine::Time::FrameCount() << '\n'
              << "simulated seconds: " << engine::Time::RealtimeSinceStartup() << '\n'
              << "boot: " << (halvicorn::Boot::IsCompleted() ? "complete" : "not complete") << " ("
              << halvicorn::Boot::CompletedSteps() << "/" << halvicorn::Boot::TotalSteps() << " entries)\n"
              << "active scene: " << engine::SceneManager::GetActiveScene().Name() << '\n'
              << "stars: " << quorbit::Stars::Amount() << '\n'
              << "gold: " << quorbit::GoldWallet::Amount().ToString() << '\n'
              << "save: " << halvicorn::Save::IO().DocumentPath("PlayerData").string() << '\n';
    engine::Log::RemoveSink(&console);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Quorbit, the headless game"};
    app.require_subcommand(1);

    PlayOptions play;
    CLI::App* playCommand = app.add_subcommand("play", "Run the game's frame loop");
    playCommand->add_option("--seconds", play.seconds, "Simulated seconds to play")->check(CLI::PositiveNumber);
    playCommand->add_option("--data-dir", play.dataDir, "The app's persistent data folder");
    playCommand->add_option("--assets-dir", play.assetsDir, "The game's assets folder");
    playCommand->add_option("--backend", play.backendUrl, "The publisher backend's address; a local one when absent");
    playCommand->add_flag("--realtime", play.realtime, "Pace frames to the wall clock at 60 Hz");

    CLI11_PARSE(app, argc, argv);
    if (*playCommand) return Play(play);
    return 0;
}
