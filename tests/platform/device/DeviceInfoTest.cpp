/*
 * Checks that the device identifier is created once per data folder, survives a restart and
 * replaces unusable file content. Each test gets its own temporary folder, and ResetStatics stands
 * in for a new run.
 */
#include "platform/device/DeviceInfo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "platform/files/DataPaths.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace {

using platform::DeviceInfo;

class DeviceInfoTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::DataPaths::SetDataFolder(folder.Path() / "data");
    }
    testing_support::TempFolder folder;
};

TEST_F(DeviceInfoTest, TheIdentifierIsMadeOnceAndKeptAcrossRuns) {
    const std::string id = DeviceInfo::UniqueIdentifier();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    // Without the reset, a value still held in memory could satisfy the comparison without the
    // file being read.
    DeviceInfo::ResetStatics();
    EXPECT_EQ(DeviceInfo::UniqueIdentifier(), id);

    platform::DataPaths::SetDataFolder(folder.Path() / "other");
    DeviceInfo::ResetStatics();
    EXPECT_NE(DeviceInfo::UniqueIdentifier(), id) << "another data folder is another device";
}

TEST_F(DeviceInfoTest, ADamagedFileIsReplaced) {
    // An ofstream does not create missing folders, so the damaged file would silently not be
    // written.
    std::filesystem::create_directories(DeviceInfo::FilePath().parent_path());
    std::ofstream(DeviceInfo::FilePath()) << "not an id";
    const std::string id = DeviceInfo::UniqueIdentifier();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    DeviceInfo::ResetStatics();
    EXPECT_EQ(DeviceInfo::UniqueIdentifier(), id);
}

}  // namespace
