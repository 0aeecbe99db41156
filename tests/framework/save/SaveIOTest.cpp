#include "framework/save/SaveIO.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/save/Save.h"
#include "framework/save/SaveEncrypt.h"
#include "framework/save/SaveValue.h"
#include "platform/files/AtomicFile.h"
#include "support/SaveFolderTest.h"

namespace {

using namespace halvicorn;
using platform::AtomicFile;
using testing_support::FileOp;

class Profile : public SaveData {
public:
    SaveValue<std::int32_t> Level{*this, "Level", 1};
};

const std::string oldText = R"({"Level":2})";

class SaveIOTest : public testing_support::SaveFolderTest {
protected:
    // A new process's view of the files: fresh statics, the real file system, then the document.
    Profile* Reopen(SaveConfig config = {}) {
        Save::ResetStatics();
        Save::Configure(std::move(config));
        return Save::Get<Profile>();
    }
    // Saves Level 3 through the faulty file system, over oldText when withOld; true when the save failed.
    bool SaveNewLevel(bool withOld, const std::function<void()>& arm) {
        for (const auto& file : {path, AtomicFile::TempPath(path), AtomicFile::RollbackPath(path)})
            std::filesystem::remove(file);
        if (withOld) WriteText(path, oldText);
        faulty.ClearFaults();
        Profile* profile = Reopen({.FileSystem = &faulty});
        profile->Level.SetValue(3);
        arm();
        Save::SaveAll();
        faulty.ClearFaults();
        return profile->IsDirty();
    }
    std::vector<std::uint8_t> Bytes() const {
        const auto text = ReadText(path);
        return text ? std::vector<std::uint8_t>(text->begin(), text->end()) : std::vector<std::uint8_t>();
    }

    std::filesystem::path path = SavePath("Profile");
};

TEST_F(SaveIOTest, AFailureAtAnyStepOfTheWriteLeavesTheEarlierDocumentLoadable) {
    for (const bool withOld : {true, false}) {
        const auto before = faulty.Operations().size();
        ASSERT_FALSE(SaveNewLevel(withOld, [&] {}));
        const int steps = static_cast<int>(faulty.Operations().size() - before);
        const int earlier = withOld ? 2 : 1;
        for (int step = 1; step <= steps; ++step) {
            for (const bool crash : {false, true}) {
                SCOPED_TRACE((withOld ? "over a file, " : "first save, ") + std::string(crash ? "crash" : "fail") +
                             " at step " + std::to_string(step));
                engine::LogCapture log;
                const bool failed = SaveNewLevel(withOld, [&] {
                    // Counted from the write's first file operation, after the load.
                    if (crash) faulty.CrashAfter(step - 1);
                    else faulty.FailNth(step);
                });
                EXPECT_EQ(log.Contains("[Halvicorn.Save] Failed to save Profile: "), failed);
                engine::LogCapture reload;
                Profile* loaded = Reopen();
                EXPECT_FALSE(reload.Contains("Failed to load"));
                // A crashed process never learns the outcome, so after a crash either copy is right.
                if (!failed) EXPECT_EQ(loaded->Level.Value(), 3);
                else if (!crash) EXPECT_EQ(loaded->Level.Value(), earlier);
                else EXPECT_TRUE(loaded->Level.Value() == earlier || loaded->Level.Value() == 3);
            }
        }
    }
}

TEST_F(SaveIOTest, AReadBackThatDiffersIsNeverLeftAsTheDocument) {
    struct Case {
        const char* name;
        bool withOld;
        std::function<void(testing_support::FaultyFileSystem&)> damage;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"first save, flipped byte", false, [](auto& f) { f.FlipByteOnRead(1, 4); }, "byte mismatch at 4."},
        {"first save, short read", false, [](auto& f) { f.TruncateOnRead(1, 3); }, "byte length mismatch."},
        {"over a file, flipped byte", true, [](auto& f) { f.FlipByteOnRead(1, 9); }, "byte mismatch at 9."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        EXPECT_TRUE(SaveNewLevel(c.withOld, [&] { c.damage(faulty); }));
        EXPECT_EQ(log.Messages(engine::LogLevel::Error),
                  std::vector<std::string>{"[Halvicorn.Save] Failed to save Profile: Save verification failed for '" +
                                           path.string() + "': " + c.reason});
        EXPECT_EQ(ReadText(path), c.withOld ? std::optional<std::string>(oldText) : std::nullopt);
        EXPECT_FALSE(ReadText(AtomicFile::TempPath(path)));
        EXPECT_FALSE(ReadText(AtomicFile::RollbackPath(path)));
    }
}

TEST_F(SaveIOTest, SavesOverAFileLeaveOnlyTheDocumentAsPlainJson) {
    WriteText(path, oldText);
    Profile* profile = Reopen();
    profile->Level.SetValue(4);
    Save::SaveAll();
    EXPECT_EQ(ReadText(path), R"({"Level":4})");
    EXPECT_FALSE(ReadText(AtomicFile::TempPath(path)));
    EXPECT_FALSE(ReadText(AtomicFile::RollbackPath(path)));
}

TEST_F(SaveIOTest, AnEncipheredFileDiffersOnEveryWriteAndDecryptsToTheSameText) {
    const SaveConfig config{.EncryptionKey = "orbit-7"};
    Profile* profile = Reopen(config);
    profile->Level.SetValue(2);
    Save::SaveAll();
    const auto first = Bytes();
    profile->Level.SetValue(3);
    profile->Level.SetValue(2);
    Save::SaveAll();
    const auto second = Bytes();

    ASSERT_EQ(first.size(), 32u);  // the vector, then one padded block of {"Level":2}
    ASSERT_EQ(second.size(), first.size());
    EXPECT_NE(std::vector(first.begin(), first.begin() + 16), std::vector(second.begin(), second.begin() + 16));
    EXPECT_NE(first, second);
    const SaveEncrypt cipher(config.EncryptionKey);
    EXPECT_EQ(cipher.Decrypt(first), R"({"Level":2})");
    EXPECT_EQ(cipher.Decrypt(second), R"({"Level":2})");
    EXPECT_EQ(Reopen(config)->Level.Value(), 2);
}

TEST_F(SaveIOTest, AWrongKeyFailsTheLoadWithoutTouchingTheFile) {
    Profile* profile = Reopen({.EncryptionKey = "orbit-7"});
    profile->Level.SetValue(6);
    Save::SaveAll();
    const auto written = Bytes();

    engine::LogCapture log;
    profile = Reopen({.EncryptionKey = "orbit-8"});
    const std::vector<std::string> errors = log.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("[Halvicorn.Save] Failed to load Profile: ")) << errors[0];
    EXPECT_EQ(errors[0].find("orbit"), std::string::npos);
    EXPECT_EQ(profile->Level.Value(), 1);
    EXPECT_FALSE(profile->IsDirty());
    Save::SaveAll();
    EXPECT_EQ(Bytes(), written);

    // Without a key the same bytes are no JSON either; with the right one they load again.
    profile = Reopen();
    EXPECT_EQ(profile->Level.Value(), 1);
    Save::Configure({.EncryptionKey = "orbit-7"});
    Save::ReloadAll();
    EXPECT_EQ(profile->Level.Value(), 6);
}

TEST_F(SaveIOTest, EncipheredTextShorterThanTheVectorIsEmpty) {
    const SaveEncrypt cipher("orbit-7");
    EXPECT_EQ(cipher.Decrypt(std::vector<std::uint8_t>(15, 0x41)), "");
    WriteText(path, std::string(15, 'A'));
    engine::LogCapture log;
    EXPECT_EQ(Reopen({.EncryptionKey = "orbit-7"})->Level.Value(), 1);
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
}

}  // namespace
