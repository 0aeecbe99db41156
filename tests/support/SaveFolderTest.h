#pragma once
// Fixture for save-system tests: the persistent data folder is a fresh temporary folder, reached
// through the real file system or a fault-injecting wrapper of it.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "engine/async/Task.h"
#include "platform/files/DataPaths.h"
#include "platform/files/PosixFileSystem.h"
#include "support/EngineTest.h"
#include "support/FaultyFileSystem.h"
#include "support/TempFolder.h"

namespace testing_support {

class SaveFolderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::DataPaths::SetDataFolder(folder.Path());
    }

    // The default place of a document's file.
    std::filesystem::path SavePath(const std::string& key) const { return folder.Path() / "Save" / (key + ".save"); }

    // The file's bytes as text; none when there is no file.
    static std::optional<std::string> ReadText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void WriteText(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

    // Steps frames, giving the file worker time, until the task completes or about ten seconds pass.
    template <typename T>
    static void RunUntilDone(const engine::Task<T>& task) {
        for (int frame = 0; frame < 10000 && !task.IsCompleted(); ++frame) {
            Frame();
            if (!task.IsCompleted()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    TempFolder folder;
    platform::PosixFileSystem real;
    FaultyFileSystem faulty{real};
};

}  // namespace testing_support
