#pragma once
// Where the app keeps its files: the persistent data folder (saves, preferences, local service state)
// and a temporary folder. Neither is created here; writers make the folders they need.

#include <filesystem>

namespace platform {

class DataPaths {
public:
    // The persistent data folder: the one set with SetDataFolder (the app's --data-dir), else
    // $XDG_DATA_HOME/quorbit when that is an absolute path, else ~/.local/share/quorbit.
    static std::filesystem::path DataFolder();
    // An empty path goes back to the default.
    static void SetDataFolder(std::filesystem::path folder);

    // The temporary folder: the one set with SetTempFolder, else "quorbit" in the system's temporary folder.
    static std::filesystem::path TempFolder();
    // An empty path goes back to the default.
    static void SetTempFolder(std::filesystem::path folder);

    // Back to the defaults.
    static void ResetStatics();
};

}  // namespace platform
