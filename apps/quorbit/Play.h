#pragma once
// The play command: boots the game from its first scene, runs its frames, quits as the game does
// (the app's quit signal, then a save of every document) and prints a summary on standard output.

#include <string>

namespace quorbit {

struct PlayOptions {
    // Simulated seconds; 0 plays until the main scene is up or the boot stops, at most BootLimitSeconds.
    double seconds = 60;
    std::string dataDir;  // empty: the platform's default data folder
    std::string assetsDir;
    std::string backendUrl;  // empty: a local stand-in on loopback
    bool realtime = false;
    bool handsOff = false;  // no player's taps
    bool showHud = false;   // print the HUD's visible texts at the end
};

inline constexpr int BootLimitSeconds = 60;

// Exit statuses besides 0 (played: the boot ran every entry and the player's save is on disk), however
// the play ended.
inline constexpr int ExitFailed = 1;  // the play could not start, or it ended short of the above
inline constexpr int ExitUsage = 2;   // an option could not be used

// Plays and returns the exit status. Every process-wide state is reset before and after, so the game
// is torn down in the statics' fixed order before main returns.
int Play(const PlayOptions& options);

}  // namespace quorbit
