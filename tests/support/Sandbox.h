#pragma once
// Test and bench executables never touch the user's files: before any static or test runs, HOME,
// XDG_DATA_HOME and TMPDIR point into a fresh folder of the process's own, removed at exit. The
// app's default data folder therefore lies in the sandbox's home, whatever resets a test makes.

#include <filesystem>

namespace testing_support {

class Sandbox {
public:
    // The sandbox's home folder; XDG_DATA_HOME is its ".local/share".
    static const std::filesystem::path& Home();
    // The app's default data folder as the environment the process started with placed it: the
    // user's real one, which tests may look at but never create or change.
    static const std::filesystem::path& UserDataFolder();
    // Empties the home, so the default data folder starts without anything an earlier test left.
    static void ClearHome();
};

}  // namespace testing_support
