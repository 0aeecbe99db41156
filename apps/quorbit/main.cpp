// The headless game's command line.

#include <CLI/CLI.hpp>

#include <string>

#include "OptionChecks.h"
#include "Play.h"
#include "platform/files/DataPaths.h"

int main(int argc, char** argv) {
    CLI::App app{"Quorbit, the headless game"};
    app.require_subcommand(1);

    quorbit::PlayOptions play{.assetsDir = QUORBIT_ASSETS_DIR};
    CLI::App* playCommand = app.add_subcommand("play", "Run the game's frame loop");
    playCommand
        ->add_option("--seconds", play.seconds,
                     "Simulated seconds to play; 0 plays until the main scene is up or the boot stops (at most " +
                         std::to_string(quorbit::BootLimitSeconds) + ")")
        ->check(quorbit::PlaySeconds())
        ->capture_default_str();
    playCommand->add_option("--data-dir", play.dataDir, "The app's persistent data folder")
        ->default_str(platform::DataPaths::DataFolder().string());
    playCommand->add_option("--assets-dir", play.assetsDir, "The game's assets folder")->capture_default_str();
    playCommand
        ->add_option("--backend", play.backendUrl, "The publisher backend's address; a local one when absent")
        ->check(quorbit::BackendAddress());
    playCommand->add_flag("--realtime", play.realtime, "Pace frames to the wall clock at 60 Hz");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : quorbit::ExitUsage;
    }
    return quorbit::Play(play);
}
