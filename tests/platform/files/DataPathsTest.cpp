#include "platform/files/DataPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/EngineTest.h"

namespace {

using platform::DataPaths;

// Sets an environment variable for the test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class DataPathsTest : public testing_support::EngineTest {};

TEST_F(DataPathsTest, DataFolderComesFromTheFlagThenXdgThenHome) {
    ScopedEnv home("HOME", "/home/pilot");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/var/data");
        EXPECT_EQ(DataPaths::DataFolder(), "/var/data/quorbit");
        DataPaths::SetDataFolder("/srv/run1");
        EXPECT_EQ(DataPaths::DataFolder(), "/srv/run1");
        DataPaths::ResetStatics();
        EXPECT_EQ(DataPaths::DataFolder(), "/var/data/quorbit");
    }
    ScopedEnv relative("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(DataPaths::DataFolder(), "/home/pilot/.local/share/quorbit");
}

TEST_F(DataPathsTest, TempFolderIsSettableAndDefaultsUnderTheSystemTemp) {
    EXPECT_EQ(DataPaths::TempFolder().filename(), "quorbit");
    DataPaths::SetTempFolder("/scratch/t");
    EXPECT_EQ(DataPaths::TempFolder(), "/scratch/t");
    DataPaths::SetTempFolder({});
    EXPECT_EQ(DataPaths::TempFolder().filename(), "quorbit");
}

}  // namespace
