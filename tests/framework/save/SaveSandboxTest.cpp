/*
 * Saves a small document from a test and checks that it lands inside the sandbox home while the
 * user's real data folder stays as it was. The first test takes a Listing of that folder, saves
 * after a statics reset and compares a second Listing, with IsInside judging where the file went.
 * The second runs the fixture's TearDown and SetUp by hand to see the default data folder
 * disappear between tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "framework/save/Save.h"
#include "framework/save/SaveValue.h"
#include "platform/files/DataPaths.h"
#include "support/EngineTest.h"
#include "support/Sandbox.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Sandbox;

class SandboxProbe : public halvicorn::SaveData {
public:
    halvicorn::SaveValue<std::int32_t> Level{*this, "Level", 1};
};

// Every entry under the folder with its size and time of change, in path order; none when the folder
// does not exist. Reads only, and never throws: the user's folder is not ours to rely on.
std::optional<std::vector<std::string>> Listing(const fs::path& folder) {
    std::error_code error;
    if (!fs::exists(folder, error)) return std::nullopt;
    std::vector<std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error)) {
        std::string line = entry.path().lexically_relative(folder).string();
        if (entry.is_regular_file(error)) line += " " + std::to_string(entry.file_size(error));
        // The change time reveals a file that was rewritten at the same size.
        line += " " + std::to_string(entry.last_write_time(error).time_since_epoch().count());
        entries.push_back(std::move(line));
    }
    // Directory iteration has no fixed order, so unsorted listings of an unchanged folder could
    // differ.
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Resolves both paths as far as they exist, then asks whether the way from folder to path starts
// by climbing out. For folder /a, /a/b gives "b" and is inside, /c gives "../c" and is not. The
// folder itself gives "." and counts as inside.
bool IsInside(const fs::path& path, const fs::path& folder) {
    const fs::path relative = fs::weakly_canonical(path).lexically_relative(fs::weakly_canonical(folder));
    return !relative.empty() && *relative.begin() != "..";
}

using SaveSandboxTest = testing_support::EngineTest;

TEST_F(SaveSandboxTest, ASaveAfterAStaticsResetLandsInTheSandboxNotInTheUsersDataFolder) {
    const auto before = Listing(Sandbox::UserDataFolder());
    ASSERT_FALSE(IsInside(Sandbox::UserDataFolder(), Sandbox::Home()));

    engine::Engine::ResetStatics();
    halvicorn::Save::Get<SandboxProbe>()->Level.SetValue(7);
    halvicorn::Save::SaveAll();

    const fs::path saved = halvicorn::Save::IO().DocumentPath("SandboxProbe");
    EXPECT_TRUE(fs::exists(saved));
    EXPECT_TRUE(IsInside(saved, Sandbox::Home())) << saved;
    // If the folder did not exist before, both sides must be nullopt, so merely creating it fails
    // too.
    EXPECT_EQ(Listing(Sandbox::UserDataFolder()), before);
}

TEST_F(SaveSandboxTest, EveryTestStartsWithAnEmptyDefaultDataFolder) {
    EXPECT_FALSE(fs::exists(platform::DataPaths::DataFolder()));
    halvicorn::Save::Get<SandboxProbe>()->Level.SetValue(7);
    halvicorn::Save::SaveAll();
    ASSERT_TRUE(fs::exists(platform::DataPaths::DataFolder()));

    // gtest calls TearDown again after the body, so the SetUp that follows also restores the
    // pairing.
    TearDown();
    SetUp();
    EXPECT_FALSE(fs::exists(platform::DataPaths::DataFolder()));
}

}  // namespace
