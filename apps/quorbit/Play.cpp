#include "Play.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "BootWatch.h"
#include "EquipmentSummary.h"
#include "HudPlayer.h"
#include "HudSummary.h"
#include "PlayTally.h"
#include "QuitSignals.h"
#include "core/currency/GoldWallet.h"
#include "core/currency/Stars.h"
#include "core/numbers/HudNumberFormatter.h"
#include "core/save/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneManager.h"
#include "framework/boot/Boot.h"
#include "framework/save/Save.h"
#include "platform/files/DataPaths.h"
#include "platform/files/PosixFileSystem.h"
#include "progression/OfflineProgress.h"
#include "progression/Stage.h"
#include "root/App.h"
#include "root/Main.h"

namespace quorbit {
namespace {

namespace fs = std::filesystem;
using halvicorn::Boot;
using halvicorn::Save;

constexpr double FrameSeconds = 1.0 / 60.0;

// Resets every static on entry and again on leaving, so that the scene goes down in the statics' fixed
// stages before main returns: left to the process's exit, scene objects would die after the services
// their destructors reach.
class GameStatics {
public:
    GameStatics() { engine::Engine::ResetStatics(); }
    ~GameStatics() { engine::Engine::ResetStatics(); }
    GameStatics(const GameStatics&) = delete;
    GameStatics& operator=(const GameStatics&) = delete;
};

bool BootRanEveryEntry() { return Boot::IsCompleted() && Boot::CompletedSteps() == Boot::TotalSteps(); }
bool BootAborted() { return Boot::IsCompleted() && !BootRanEveryEntry(); }

// Why the assets folder cannot be played from; empty when it holds the first scene.
std::string AssetsProblem(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) return "the assets folder '" + folder.string() + "' does not exist";
    if (!engine::Resources::Exists("Scenes/Bootstrap"))
        return "the assets folder '" + folder.string() + "' holds no first scene (Scenes/Bootstrap)";
    return {};
}

// Why the data folder cannot hold the game's files; empty when a file can be created and written in it.
std::string DataFolderProblem(const fs::path& folder) {
    platform::PosixFileSystem files;
    const fs::path probe = folder / (".write-check-" + std::to_string(::getpid()));
    platform::IoStatus status = files.MakeFolder(folder);
    if (status) status = files.WriteAndFlush(probe, platform::AsBytes("1"));
    if (status) status = files.Delete(probe);
    return status ? std::string() : "the data folder '" + folder.string() + "' cannot be used: " + status.Message();
}

// Frames until the play time is over or a quit signal came; the last frame delivers the app's quit.
// Returns what ended it, in the summary's words.
std::string PlayFrames(engine::FrameLoop& loop, double seconds) {
    const bool untilMainScene = seconds == 0;
    const auto over = [&] {
        return QuitSignal() != 0 || (untilMainScene && (Main::IsInitialized() || BootAborted()));
    };
    loop.RunUntil(over, (untilMainScene ? BootLimitSeconds : seconds) - FrameSeconds);
    std::string endedBy = "play time";
    if (QuitSignal() != 0)
        endedBy = QuitSignalName(QuitSignal());
    else if (untilMainScene)
        endedBy = Main::IsInitialized() ? "main scene up"
                  : BootAborted()       ? "boot stopped"
                                        : "boot time limit (" + std::to_string(BootLimitSeconds) + " s)";
    engine::Application::Quit();
    loop.RunFor(FrameSeconds);
    return endedBy;
}

std::string BootLine(const BootWatch& watch) {
    const std::string entries =
        " (" + std::to_string(Boot::CompletedSteps()) + "/" + std::to_string(Boot::TotalSteps()) + " entries)";
    if (BootRanEveryEntry()) return "complete" + entries;
    const char* state = BootAborted() ? "aborted" : Boot::IsRunning() ? "not complete" : "not started";
    return state + entries + " " + watch.Reason();
}

struct SaveReport {
    std::string line;
    bool onDisk = false;
};

// The player's save file, or why it does not hold what the player has.
SaveReport ReportSave() {
    if (!Save::LastSaveFailures().empty()) {
        std::string line = "not written:";
        for (const Save::Failure& failure : Save::LastSaveFailures()) line += " " + failure.key + ": " + failure.reason;
        return {line};
    }
    // A file the play never loaded is not its save.
    const PlayerData* player = Save::Find<PlayerData>("PlayerData");
    if (!player) return {"none"};
    const fs::path path = Save::IO().DocumentPath(player->Key());
    std::error_code error;
    if (!fs::exists(path, error)) return {"none"};
    return {path.string(), true};
}

// Whole frames; the frames alone when the play took no measurable time.
long long FramesPerWallSecond(double wallSeconds) {
    const auto frames = static_cast<double>(engine::Time::FrameCount());
    return static_cast<long long>(wallSeconds > 0 ? frames / wallSeconds : frames);
}

// The time away the start-up replayed and the upgrade levels its gold bought; nothing when it replayed none.
std::string OfflineLine() {
    const OfflineProgressResult& result = OfflineProgress::LastResult();
    if (!result.HasProgress()) return {};
    const std::string line = "offline: " + std::to_string(result.AwaySeconds()) + " s, stage " +
                             std::to_string(result.BeforeStage()) + " \u2192 " + std::to_string(result.AfterStage()) +
                             ", gold +" + HudNumberFormatter::Compact(result.EarnedGold());
    const struct {
        const char* name;
        int before, after;
    } upgrades[] = {{"Attack", result.BeforeAttackLevel(), result.AfterAttackLevel()},
                    {"Speed", result.BeforeSpeedLevel(), result.AfterSpeedLevel()},
                    {"GoldGain", result.BeforeGoldLevel(), result.AfterGoldLevel()}};
    std::int64_t bought = 0;
    std::string raised;
    for (const auto& upgrade : upgrades) {
        if (upgrade.after == upgrade.before) continue;
        bought += std::int64_t{upgrade.after} - upgrade.before;
        raised += (raised.empty() ? "" : ", ") + std::string(upgrade.name) + " " + std::to_string(upgrade.before) +
                  " \u2192 " + std::to_string(upgrade.after);
    }
    if (bought == 0) return line + ", no upgrade levels bought\n";
    return line + ", spent " + HudNumberFormatter::Compact(result.SpentGold()) + " on " + std::to_string(bought) +
           (bought == 1 ? " upgrade level (" : " upgrade levels (") + raised + ")\n";
}

// The gold spent in all against what the player's taps bought, so a spend outside the buttons shows.
std::string GoldSpentLine(const PlayTally& tally, const HudPlayer* player) {
    const BigNumber& spent = tally.GoldSpent();
    if (spent.IsZero()) return "gold spent: none\n";
    const std::string byTaps = !player ? "none by taps (hands off)"
                               : player->GoldSpent().CompareTo(spent) == 0
                                   ? "all by taps"
                                   : HudNumberFormatter::Compact(player->GoldSpent()) + " by taps";
    return "gold spent: " + HudNumberFormatter::Compact(spent) + ", " + byTaps + '\n';
}

}  // namespace

int Play(const PlayOptions& options) {
    engine::ConsoleLogSink console;
    const GameStatics statics;
    engine::Resources::SetRoot(options.assetsDir);
    if (const std::string problem = AssetsProblem(options.assetsDir); !problem.empty()) {
        engine::Log::Error(problem);
        return ExitFailed;
    }
    platform::DataPaths::SetDataFolder(options.dataDir);
    if (const std::string problem = DataFolderProblem(platform::DataPaths::DataFolder()); !problem.empty()) {
        engine::Log::Error(problem);
        return ExitFailed;
    }
    InstallQuitSignals();
    const BootWatch bootWatch;
    App app;
    if (!app.Start(options.backendUrl)) {
        engine::Log::Error("could not start the local backend");
        return ExitFailed;
    }

    const PlayTally tally;
    std::optional<HudPlayer> player;
    if (!options.handsOff) player.emplace();
    engine::FrameLoop loop({.frameSeconds = FrameSeconds, .realtime = options.realtime});
    const auto wallStart = std::chrono::steady_clock::now();
    const std::string endedBy = PlayFrames(loop, options.seconds);
    const std::chrono::duration<double> wallSeconds = std::chrono::steady_clock::now() - wallStart;
    // The play is over: what the player earned must outlive the process.
    Save::SaveAll();

    // Before the wallets below load the player document.
    const SaveReport save = ReportSave();
    std::ostringstream summary;
    summary << "frames: " << engine::Time::FrameCount() << '\n'
            << "simulated seconds: " << engine::Time::RealtimeSinceStartup() << '\n'
            << "ended by: " << endedBy << '\n'
            << "boot: " << BootLine(bootWatch) << '\n'
            << "active scene: " << engine::SceneManager::GetActiveScene().Name() << '\n'
            << "stars: " << HudNumberFormatter::Compact(Stars::Amount()) << '\n'
            << "gold: " << HudNumberFormatter::Compact(GoldWallet::Amount()) << '\n'
            << "save: " << save.line << '\n'
            << OfflineLine()
            << "stage: " << Stage::Label(Stage::Current()) << '\n'
            << "stages cleared: " << tally.StagesCleared() << '\n'
            << "stages failed: " << tally.StagesFailed() << '\n'
            << "kills: " << tally.Kills() << '\n'
            << "taps: " << (player ? std::to_string(player->Taps()) : "none (hands off)") << '\n'
            << HudSummaryLines(player ? &*player : nullptr)
            << GoldSpentLine(tally, player ? &*player : nullptr)
            << EquipmentLines(tally, player ? &player->Equipment() : nullptr)
            << "frames per wall second: " << FramesPerWallSecond(wallSeconds.count()) << '\n';
    if (options.showHud) summary << HudTextLines();
    std::cout << summary.str() << std::flush;
    return BootRanEveryEntry() && save.onDisk ? 0 : ExitFailed;
}

}  // namespace quorbit
