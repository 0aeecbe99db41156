/*
 * These tests follow one small document through real files in a temporary folder: load, change,
 * save and load again as a new process would. Faults are injected through a file system handed to
 * the configuration, and the outcome is judged by the files left behind, the log lines and the
 * level that a fresh load reports. Between them they pin three promises: a failed write keeps the
 * earlier document, a file that did not load cleanly is copied aside before it is replaced, and
 * the log gives the cause. Statics must be reset and configured before the document is fetched, as
 * fetching is what loads it.
 */
#include "framework/save/SaveIO.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/text/DateTime.h"
#include "framework/save/Save.h"
#include "framework/save/SaveEncrypt.h"
#include "framework/save/SaveValue.h"
#include "platform/files/AtomicFile.h"
#include "support/SaveFolderTest.h"

namespace {

using namespace halvicorn;
using platform::AtomicFile;
using testing_support::FileOp;

// The default of 1 is what a test sees when nothing was loaded.
class Profile : public SaveData {
public:
    SaveValue<std::int32_t> Level{*this, "Level", 1};
};

// Level 2 differs from the default 1 and from the 3 that is saved over it, so the loaded number
// alone tells which version survived.
const std::string oldText = R"({"Level":2})";

class SaveIOTest : public testing_support::SaveFolderTest {
protected:
    // A new process's view of the files: fresh statics, the real file system, then the document.
    Profile* Reopen(SaveConfig config = {}) {
        // The reset ends the life of the earlier documents as far as Save is concerned, so tests
        // take the returned pointer anew after each call.
        Save::ResetStatics();
        Save::Configure(std::move(config));
        return Save::Get<Profile>();
    }
    // Saves Level 3 through the faulty file system, over oldText when withOld; true when the save failed.
    bool SaveNewLevel(bool withOld, const std::function<void()>& arm) {
        // The temporary and rollback files go too; a leftover from an earlier round could be
        // picked up by the load and change the result.
        for (const auto& file : {path, AtomicFile::TempPath(path), AtomicFile::RollbackPath(path)})
            std::filesystem::remove(file);
        if (withOld) WriteText(path, oldText);
        // Faults left over from an earlier round must not hit the load.
        faulty.ClearFaults();
        Profile* profile = Reopen({.FileSystem = &faulty});
        profile->Level.SetValue(3);
        // Arming comes after the load and the change, so the fault counters start with the save
        // itself.
        arm();
        Save::SaveAll();
        faulty.ClearFaults();
        // A document stays dirty when its save fails, which makes the flag the sign of failure.
        return profile->IsDirty();
    }
    // The copies kept beside the document file, by name, with their content.
    std::map<std::string, std::string> Copies() const {
        std::map<std::string, std::string> copies;
        for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
            // Only the .corrupt files count; the document and its temporary files share the
            // folder.
            if (entry.path().extension() == ".corrupt")
                copies[entry.path().filename().string()] = *ReadText(entry.path());
        }
        return copies;
    }
    // Pins the wall clock, which dates the copies.
    static void SetClock(int second) {
        engine::WallClock::SetUtcNow(
            static_cast<double>(engine::DateTime::Utc(2026, 12, 27, 1, 30, second).ToUnixSeconds()));
    }
    std::vector<std::uint8_t> Bytes() const {
        const auto text = ReadText(path);
        // A missing file and an empty one both give an empty vector.
        return text ? std::vector<std::uint8_t>(text->begin(), text->end()) : std::vector<std::uint8_t>();
    }

    std::filesystem::path path = SavePath("Profile");
};

TEST_F(SaveIOTest, AFailureAtAnyStepOfTheWriteLeavesTheEarlierDocumentLoadable) {
    for (const bool withOld : {true, false}) {
        const auto before = faulty.Operations().size();
        // A run without faults measures how many file operations there are to break.
        ASSERT_FALSE(SaveNewLevel(withOld, [&] {}));
        // The difference spans the whole helper call, its load included, so the highest steps can
        // lie beyond the end of the write. Nothing fails there, and the new level is expected.
        const int steps = static_cast<int>(faulty.Operations().size() - before);
        // What a failed save must leave: the 2 of the old file, or the default 1 when there was no
        // file.
        const int earlier = withOld ? 2 : 1;
        for (int step = 1; step <= steps; ++step) {
            for (const bool crash : {false, true}) {
                SCOPED_TRACE((withOld ? "over a file, " : "first save, ") + std::string(crash ? "crash" : "fail") +
                             " at step " + std::to_string(step));
                engine::LogCapture log;
                // For step 3, the failing variant breaks the third operation alone and lets later
                // ones work, so cleanup can run. The crashing variant lets two operations through
                // and none after them.
                const bool failed = SaveNewLevel(withOld, [&] {
                    // Counted from the write's first file operation, after the load.
                    if (crash) faulty.CrashAfter(step - 1);
                    else faulty.FailNth(step);
                });
                EXPECT_EQ(log.Contains("[Halvicorn.Save] Failed to save Profile: "), failed);
                engine::LogCapture reload;
                // This load uses the real file system, like a restarted program that finds
                // whatever the fault left on disk.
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
    // The first read after arming is the save's own check of what it wrote. Offsets count from 0:
    // in {"Level":3} offset 9 is the digit, the one byte in which the old and new documents
    // differ.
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
        // The refused bytes must not stay under the document's name: the old text is back, or
        // there is no file if there was none before.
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
    // Setting 2 again directly would change nothing and leave the document unmarked. Going through
    // 3 marks it while the text to be written stays the same as in the first save.
    profile->Level.SetValue(3);
    profile->Level.SetValue(2);
    Save::SaveAll();
    const auto second = Bytes();

    ASSERT_EQ(first.size(), 32u);  // the vector, then one padded block of {"Level":2}
    ASSERT_EQ(second.size(), first.size());
    // The leading 16 bytes are new for each write, so equal text does not give equal files.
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
    // The message must not give away any part of a key.
    EXPECT_EQ(errors[0].find("orbit"), std::string::npos);
    EXPECT_EQ(profile->Level.Value(), 1);
    // The failed load leaves the document unmarked, so the SaveAll below has nothing to write and
    // the file keeps its bytes.
    EXPECT_FALSE(profile->IsDirty());
    Save::SaveAll();
    EXPECT_EQ(Bytes(), written);

    // Without a key the same bytes are no JSON either; with the right one they load again.
    profile = Reopen();
    EXPECT_EQ(profile->Level.Value(), 1);
    Save::Configure({.EncryptionKey = "orbit-7"});
    // Reloading refreshes the existing document, so profile stays valid here, unlike after a
    // Reopen. It also shows that the two failed loads did not harm the file.
    Save::ReloadAll();
    EXPECT_EQ(profile->Level.Value(), 6);
}

TEST_F(SaveIOTest, EncipheredTextShorterThanTheVectorIsEmpty) {
    const SaveEncrypt cipher("orbit-7");
    // The vector takes 16 bytes, so 15 can't even hold that, and the result is empty text instead
    // of an exception.
    EXPECT_EQ(cipher.Decrypt(std::vector<std::uint8_t>(15, 0x41)), "");
    WriteText(path, std::string(15, 'A'));
    engine::LogCapture log;
    EXPECT_EQ(Reopen({.EncryptionKey = "orbit-7"})->Level.Value(), 1);
    // The load then treats the file like an empty one: defaults and no error.
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
}

TEST_F(SaveIOTest, AFileThatDoesNotLoadCleanlyIsLoggedAndKeptAsADatedCopyThatOutlivesTheNextSave) {
    // The object is level 1 and its first bracket stands at byte 9, counted from 0. The 255
    // brackets at bytes 9 to 263 reach level 256, so the one at byte 264 is the first too deep, as
    // the expected message says.
    const std::string deep = R"({"Level":)" + std::string(10000, '[') + std::string(10000, ']') + "}";
    const std::string copyName = "Profile.save.20261227T013000Z.corrupt";
    const std::string kept = "[Halvicorn.Save] The file '" + path.string() +
                             "' did not load cleanly; its bytes are kept in '" +
                             (path.parent_path() / copyName).string() + "'.";
    struct Case {
        const char* name;
        std::string content;
        std::vector<std::string> log;  // each message starts with its line
        bool copied;
    };
    // The order of the messages differs by case. When the whole text is refused, the copy is
    // reported before the failure; when the document parsed but a field or all keys did not fit,
    // the copy is reported last. An empty file is only logged, as it has no bytes worth keeping.
    const std::vector<Case> cases = {
        {"no JSON",
         R"({"Level":)",
         {kept, "[Halvicorn.Save] Failed to load Profile: [json.exception.parse_error"},
         true},
        {"nested too deep in a field",
         deep,
         {kept, "[Halvicorn.Save] Failed to load Profile: JSON nests deeper than 256 levels (at byte 264)"},
         true},
        {"a field of the wrong kind",
         R"({"Level":"high"})",
         {"[Halvicorn.Save] Failed to load field 'Level' in Profile: expected an integer, found string", kept},
         true},
        {"none of its fields",
         R"({"level":4})",
         {"[Halvicorn.Save] The file '" + path.string() + "' holds none of the fields of Profile.", kept},
         true},
        {"empty", "", {"[Halvicorn.Save] The file '" + path.string() + "' of Profile is empty."}, false},
    };
    SetClock(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the copy from the previous case, which would have the same name because the
        // clock stands still.
        std::filesystem::remove_all(path.parent_path());
        WriteText(path, c.content);
        engine::LogCapture log;
        Profile* profile = Reopen();
        const std::vector<std::string> messages = log.Messages();
        // It has to be an assertion that stops the test, since the loop below indexes both lists
        // by the same number.
        ASSERT_EQ(messages.size(), c.log.size()) << testing::PrintToString(messages);
        for (std::size_t i = 0; i < messages.size(); ++i) EXPECT_TRUE(messages[i].starts_with(c.log[i])) << messages[i];
        EXPECT_EQ(profile->Level.Value(), 1);
        EXPECT_FALSE(profile->IsDirty());

        // A bad file does not block play: the next change is saved over it, and the original bytes
        // live on in the copy alone.
        profile->Level.SetValue(5);
        Save::SaveAll();
        EXPECT_EQ(ReadText(path), R"({"Level":5})");
        using Copied = std::map<std::string, std::string>;
        EXPECT_EQ(Copies(), (c.copied ? Copied{{copyName, c.content}} : Copied()));
    }
}

TEST_F(SaveIOTest, CopiesAreBoundedAndAFileThatFailsAgainIsKeptOnce) {
    // The number is put in quotes, so the field has the wrong kind and the load is not clean,
    // while each n still gives different content.
    const auto badFile = [](int n) { return R"({"Level":")" + std::to_string(n) + R"("})"; };
    SetClock(0);
    WriteText(path, badFile(0));
    Reopen();
    // The same bytes fail a second time and add no second copy.
    Save::ReloadAll();
    EXPECT_EQ(Copies(), (std::map<std::string, std::string>{{"Profile.save.20261227T013000Z.corrupt", badFile(0)}}));

    // Two copies in one second, then one a second: only the newest five stay.
    for (int n = 1; n <= 6; ++n) {
        // File 1 shares second 0 with file 0, so two copies compete for one dated name; files 2 to
        // 6 get seconds 2 to 6. That makes seven copies in all, of which 0 and 1 are dropped as
        // the oldest.
        SetClock(n == 1 ? 0 : n);
        WriteText(path, badFile(n));
        Save::ReloadAll();
    }
    const std::map<std::string, std::string> expected = {
        {"Profile.save.20261227T013002Z.corrupt", badFile(2)}, {"Profile.save.20261227T013003Z.corrupt", badFile(3)},
        {"Profile.save.20261227T013004Z.corrupt", badFile(4)}, {"Profile.save.20261227T013005Z.corrupt", badFile(5)},
        {"Profile.save.20261227T013006Z.corrupt", badFile(6)},
    };
    EXPECT_EQ(Copies(), expected);
}

TEST_F(SaveIOTest, AFileThatCannotBeCopiedAsideIsNotReplacedUntilItIs) {
    const std::string bad = R"({"Level":"high"})";
    WriteText(path, bad);
    SetClock(0);
    const std::filesystem::path copy = path.parent_path() / "Profile.save.20261227T013000Z.corrupt";
    const std::string noCopy =
        "[Halvicorn.Save] The file '" + path.string() +
        "' did not load cleanly and no copy of it could be kept, so it is not replaced: Cannot write '" +
        copy.string() + ".tmp': injected failure";
    // Armed before the reopening because the copy is made during the load; its write is the first
    // one and fails.
    faulty.FailNth(FileOp::Write, 1);
    engine::LogCapture log;
    Profile* profile = Reopen({.FileSystem = &faulty});
    // Only the last error is compared, as the field's own load error comes before it.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error).back(), noCopy);

    profile->Level.SetValue(5);
    log.Clear();
    // The save tries the copy again before it touches the document, so this fault hits the copy's
    // write and not the document's.
    faulty.FailNth(FileOp::Write, 1);
    Save::SaveAll();
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{
                  noCopy, "[Halvicorn.Save] Failed to save Profile: The file '" + path.string() +
                              "' did not load cleanly and is not replaced before a copy of it is kept."}));
    // Refusing to save is deliberate here: the file is the only place that still holds those
    // bytes. The document stays dirty, so the change waits for a later save.
    EXPECT_EQ(ReadText(path), bad);
    EXPECT_TRUE(profile->IsDirty());

    // With no fault armed the copy succeeds first and the save then goes through, without any new
    // change.
    Save::SaveAll();
    EXPECT_EQ(ReadText(path), R"({"Level":5})");
    EXPECT_EQ(ReadText(copy), bad);
}

TEST_F(SaveIOTest, ALoneTemporaryFileIsAdoptedWhenItHoldsADocumentAndKeptAsideOtherwise) {
    const std::filesystem::path temp = AtomicFile::TempPath(path);
    struct Case {
        const char* name;
        std::string key;
        std::size_t keep;  // bytes of the written file left in the temporary one; all when 0
        int level;
    };
    // Six bytes of {"Level":7} leave {"Leve, which is no document, so that case falls back to the
    // default level 1.
    const Case cases[] = {
        {"a plain save", "", 0, 7},
        {"an enciphered save", "orbit-7", 0, 7},
        {"a torn write", "", 6, 1},
    };
    SetClock(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(path.parent_path());
        Reopen({.EncryptionKey = c.key})->Level.SetValue(7);
        Save::SaveAll();
        std::string written = *ReadText(path);
        if (c.keep) written.resize(c.keep);
        // Leaves the state of a write that was interrupted before the temporary file took the
        // document's name.
        std::filesystem::remove(path);
        WriteText(temp, written);

        engine::LogCapture log;
        Profile* profile = Reopen({.EncryptionKey = c.key});
        const std::vector<std::string> warnings = log.Messages(engine::LogLevel::Warning);
        ASSERT_FALSE(warnings.empty());
        EXPECT_EQ(profile->Level.Value(), c.level);
        if (c.level == 7) {
            EXPECT_EQ(warnings, std::vector<std::string>{"[Halvicorn.Save] Adopted the lone temporary file '" +
                                                         temp.string() + "' as the file of Profile."});
            // Adoption moves the bytes unchanged to the document's name, and no copy is made since
            // nothing was lost.
            EXPECT_EQ(ReadText(path), written);
            EXPECT_FALSE(ReadText(temp));
            EXPECT_TRUE(Copies().empty());
        } else {
            EXPECT_TRUE(warnings[0].starts_with("[Halvicorn.Save] The lone temporary file '" + temp.string() +
                                                "' of Profile is no complete document: "))
                << warnings[0];
            profile->Level.SetValue(2);
            Save::SaveAll();
            using Copied = std::map<std::string, std::string>;
            // The torn bytes outlive the next save as a dated copy, although that save needs the
            // temporary name for itself.
            EXPECT_EQ(Copies(), (Copied{{"Profile.save.20261227T013000Z.corrupt", written}}));
        }
    }
}

// A folder that cannot be made fails the save with its own cause, not the missing file of the write after it.
TEST_F(SaveIOTest, AFolderThatCannotBeMadeFailsTheSaveWithItsCause) {
    const std::filesystem::path elsewhere = folder.Path() / "Elsewhere";
    faulty.FailNth(FileOp::MakeFolder, 1);
    Profile* profile = Reopen({.Directory = elsewhere.string(), .FileSystem = &faulty});
    profile->Level.SetValue(2);
    // Armed a second time so that the save meets the failure too, whatever the reopening did with
    // the first one.
    faulty.FailNth(FileOp::MakeFolder, 1);
    engine::LogCapture log;
    Save::SaveAll();
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"[Halvicorn.Save] Failed to save Profile: Cannot make folder '" +
                                       elsewhere.string() + "': injected failure"});
}

TEST_F(SaveIOTest, AReadOnlyFolderFailsTheSaveWithPermissionDenied) {
    // Root may write regardless of the permission bits, so the expected errors would not occur.
    if (::geteuid() == 0) GTEST_SKIP() << "read-only folders do not stop root";
    struct Case {
        const char* name;
        std::filesystem::path readOnly;
        std::string error;
    };
    // The two cases stop at different steps. With the data folder read-only, the missing save
    // folder can't be created; with the save folder itself read-only, it exists but the temporary
    // file can't be opened in it.
    const Case cases[] = {
        {"data folder", folder.Path(), "Cannot create folder '" + path.parent_path().string() + "': Permission denied"},
        {"save folder", path.parent_path(),
         "Cannot open '" + AtomicFile::TempPath(path).string() + "': Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The save folder has to be missing for the first case; the second one creates it again in
        // the next line.
        std::filesystem::remove_all(path.parent_path());
        std::filesystem::create_directories(c.readOnly);
        std::filesystem::permissions(c.readOnly, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
        Reopen()->Level.SetValue(2);
        engine::LogCapture log;
        Save::SaveAll();
        // Write permission comes back before the next round, which could not remove the folder
        // otherwise.
        std::filesystem::permissions(c.readOnly, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
        EXPECT_EQ(log.Messages(engine::LogLevel::Error),
                  std::vector<std::string>{"[Halvicorn.Save] Failed to save Profile: " + c.error});
    }
}

}  // namespace
