// The headless game.

#include <CLI/CLI.hpp>

#include <iostream>

#include "core/currency/GoldWallet.h"
#include "core/currency/Stars.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "framework/boot/Boot.h"
#include "framework/save/Save.h"
#include "platform/files/DataPaths.h"
#include "root/App.h"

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
    quorbit::App app;
    if (!app.Start(options.backendUrl)) {
        std::cerr << "could not start the local backend\n";
        engine::Log::RemoveSink(&console);
        return 1;
    }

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
    // The scene goes down with its hooks while every service still works; left to the process's exit,
    // objects would die after the state their destructors reach.
    engine::Engine::ResetStatics();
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
