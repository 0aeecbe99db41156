// The headless game's command line.

#include <CLI/CLI.hpp>

#include <functional>
#include <iostream>
#include <string>

#include "OptionChecks.h"
#include "Play.h"
#include "platform/files/DataPaths.h"

namespace {

// Left to the parser, a word that names no command reads only "A subcommand is required".
bool NamesCommand(const CLI::App& app, const std::string& word) {
    // Asks each subcommand whether the word is its name, so a command added later needs no change
    // here.
    return !app.get_subcommands([&](const CLI::App* command) { return command->check_name(word); }).empty();
}

std::string CommandNames(const CLI::App& app) {
    std::string names;
    // An empty filter yields every subcommand; the overload without arguments would give only
    // those already parsed, and none are at this point.
    for (const CLI::App* command : app.get_subcommands(std::function<bool(const CLI::App*)>{}))
        names += " " + command->get_name();
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Quorbit, the headless game"};
    app.require_subcommand(1);

    // The options below write into this object by reference, so it must outlive the parse; its
    // defaults must be set before capture_default_str copies them into the help text.
    quorbit::PlayOptions play{.assetsDir = QUORBIT_ASSETS_DIR};
    CLI::App* playCommand = app.add_subcommand("play", "Run the game's frame loop");
    playCommand
        ->add_option("--seconds", play.seconds,
                     "Simulated seconds to play; 0 plays until the main scene is up or the boot stops (at most " +
                         std::to_string(quorbit::BootLimitSeconds) + ")")
        ->check(quorbit::PlaySeconds())
        ->capture_default_str();
    // The default here is only help text: without the option dataDir stays empty, which stands for
    // the default folder.
    playCommand->add_option("--data-dir", play.dataDir, "The app's persistent data folder")
        ->default_str(platform::DataPaths::DataFolder().string());
    playCommand->add_option("--assets-dir", play.assetsDir, "The game's assets folder")->capture_default_str();
    playCommand
        ->add_option("--backend", play.backendUrl, "The publisher backend's address; a local one when absent")
        ->check(quorbit::BackendAddress());
    playCommand->add_flag("--realtime", play.realtime, "Pace frames to the wall clock at 60 Hz");
    playCommand->add_flag("--hands-off", play.handsOff,
                          "Tap nothing; by default a player taps the HUD every half second");
    playCommand->add_flag("--hud", play.showHud, "Print the HUD's visible texts at the end");

    // Must run before the parse to give its own message; a first argument starting with a dash,
    // such as --help, goes to the parser.
    if (argc > 1 && argv[1][0] != '-' && !NamesCommand(app, argv[1])) {
        std::cerr << "'" << argv[1] << "' is not a command; the commands are:" << CommandNames(app) << '\n'
                  << "Run with --help for more information.\n";
        return quorbit::ExitUsage;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // A request for help also arrives as a ParseError, for which exit prints the text and
        // returns 0; every other code becomes ExitUsage.
        return app.exit(error) == 0 ? 0 : quorbit::ExitUsage;
    }
    return quorbit::Play(play);
}
