/*
 * Pins down how Save creates, finds, loads, writes, holds, reloads and deletes documents, judged
 * by the file texts, the logged errors and the order of events. A typical test gets documents with
 * Save::Get, changes a field to make them dirty, saves, and reads the text back. Where file
 * operations must be counted or made to fail, the test first hands the fixture's faulty file
 * system to Save::Configure. Handlers append to the shared trace, so one comparison shows both
 * which events fired and in what order.
 */
#include "framework/save/Save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "framework/save/SaveRef.h"
#include "framework/save/SaveValue.h"
#include "support/SaveFolderTest.h"

namespace {

using namespace halvicorn;
using testing_support::FileOp;
using Trace = std::vector<std::string>;

// Overrides no key, so it is filed under its short type name, "Profile". The expected file texts
// rely on the declaration order: Level is written before Name.
class Profile : public SaveData {
public:
    SaveValue<std::int32_t> Level{*this, "Level", 1};
    SaveValue<std::string> Name{*this, "Name", "Nova"};
};

class Settings : public SaveData {
public:
    SaveValue<std::int32_t> Volume{*this, "Volume", 5};
    // Follows a key instead of holding a pointer, so Value can turn from null into a document once
    // that one is registered. Without a target it is written as null.
    SaveRef<Profile> Owner{*this, "Owner"};
};

// Claims the key of Profile.
class Impostor : public SaveData {
public:
    std::string Key() const override { return "Profile"; }
    SaveValue<std::int32_t> Level{*this, "Level", 1};
};

namespace other {
// Same short name as the Profile above.
class Profile : public SaveData {
public:
    SaveValue<std::int32_t> Level{*this, "Level", 1};
};
}  // namespace other

class SaveTest : public testing_support::SaveFolderTest {
protected:
    // Sees only what went through faulty, so a count means something only after Save::Configure
    // was given that file system.
    int Count(FileOp op) const {
        const auto operations = faulty.Operations();
        return static_cast<int>(std::count(operations.begin(), operations.end(), op));
    }
    // Events in the order the handlers saw them. Tests clear it between phases so that each
    // expected list covers one phase.
    Trace trace;
};

TEST_F(SaveTest, GetCreatesRegistersAndLoadsOnce) {
    WriteText(SavePath("Profile"), R"({"Level":7})");
    // Set before the first Get, so the load goes through faulty and its read is counted.
    Save::Configure({.FileSystem = &faulty});
    // Find neither creates the document nor touches its file, even though the file exists.
    EXPECT_EQ(Save::Find<Profile>("Profile"), nullptr);
    EXPECT_EQ(Count(FileOp::Read), 0);

    Profile* first = Save::Get<Profile>();
    ASSERT_NE(first, nullptr);
    // Added after the first load, so an entry in the trace would mean that a later Get or Find
    // loaded the document a second time.
    first->OnLoaded().Add([&] { trace.push_back("loaded again"); });
    EXPECT_EQ(Save::Get<Profile>(), first);
    EXPECT_EQ(Save::Find<Profile>("Profile"), first);
    EXPECT_EQ(first->Level.Value(), 7);
    // The file has no Name, so the default stays, and filling in from a file does not make the
    // document dirty.
    EXPECT_EQ(first->Name.Value(), "Nova");
    EXPECT_FALSE(first->IsDirty());
    EXPECT_EQ(Count(FileOp::Read), 1);
    EXPECT_TRUE(trace.empty());
}

TEST_F(SaveTest, AKeyTakenByAnotherTypeIsLoggedAndGetsNone) {
    Profile* profile = Save::Get<Profile>();
    ASSERT_NE(profile, nullptr);
    engine::LogCapture log;
    // Impostor clashes through its Key override, other::Profile through its equal short name. Both
    // are refused with null, and the first owner of the key stays registered.
    EXPECT_EQ(Save::Get<Impostor>(), nullptr);
    EXPECT_EQ(Save::Get<other::Profile>(), nullptr);
    // The refused type is named first, then the holder. Only short names are printed, hence
    // "Profile and Profile".
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"[Halvicorn.Save] Duplicate SaveData key 'Profile' for Impostor and Profile.",
                                        "[Halvicorn.Save] Duplicate SaveData key 'Profile' for Profile and Profile."}));
    EXPECT_EQ(Save::Find<Profile>("Profile"), profile);
    EXPECT_EQ(Save::Get<Profile>(), profile);
}

TEST_F(SaveTest, FindAndReferencesSeeOnlyARegisteredDocumentOfTheirType) {
    Settings* settings = Save::Get<Settings>();
    EXPECT_EQ(settings->Owner.Value(), nullptr);
    settings->Owner.SetTargetKey("Profile");
    EXPECT_EQ(settings->Owner.Value(), nullptr);  // not registered yet, and not created by the lookup
    EXPECT_EQ(Save::Find<Profile>("Profile"), nullptr);

    Profile* profile = Save::Get<Profile>();
    EXPECT_EQ(settings->Owner.Value(), profile);
    EXPECT_EQ(Save::Find<Profile>(""), nullptr);
    EXPECT_EQ(Save::Find<Profile>("Nobody"), nullptr);
    // The key is registered, but to another type, so the result is null and not a wrongly cast
    // pointer. Asking for the base type, as in the next line, does find it.
    EXPECT_EQ(Save::Find<Profile>("Settings"), nullptr);
    EXPECT_EQ(Save::Find<SaveData>("Settings"), settings);
    // An empty target key clears the reference, although Profile is still registered.
    settings->Owner.SetTargetKey("");
    EXPECT_EQ(settings->Owner.Value(), nullptr);
}

TEST_F(SaveTest, SaveAllWritesOnlyDirtyDocumentsBetweenTheEvents) {
    Save::Configure({.FileSystem = &faulty});
    Profile* profile = Save::Get<Profile>();
    Settings* settings = Save::Get<Settings>();
    profile->OnSaved().Add([&] { trace.push_back("saved Profile"); });
    settings->OnSaved().Add([&] { trace.push_back("saved Settings"); });
    Save::OnBeforeSave().Add([&] { trace.push_back("before"); });
    Save::OnAfterSave().Add([&] { trace.push_back("after"); });

    settings->Volume.SetValue(8);
    Save::SaveAll();
    // Profile is registered but unchanged, so it gets no event and no file.
    EXPECT_EQ(trace, (Trace{"before", "saved Settings", "after"}));
    EXPECT_FALSE(ReadText(SavePath("Profile")));
    EXPECT_EQ(ReadText(SavePath("Settings")), R"({"Volume":8,"Owner":null})");
    EXPECT_FALSE(settings->IsDirty());

    trace.clear();
    const int writes = Count(FileOp::Write);
    Save::SaveAll();
    // With nothing dirty the two outer events still fire; only the writes and the OnSaved calls
    // drop out.
    EXPECT_EQ(trace, (Trace{"before", "after"}));
    EXPECT_EQ(Count(FileOp::Write), writes);

    // A change made by an OnBeforeSave handler goes into that same save, in registration order.
    trace.clear();
    const auto touch = Save::OnBeforeSave().Add([&] {
        // Settings is changed before Profile here, yet Profile is saved first: the order follows
        // the Get calls, not the changes.
        settings->Volume.SetValue(9);
        profile->Level.SetValue(2);
    });
    Save::SaveAll();
    Save::OnBeforeSave().Remove(touch);
    EXPECT_EQ(trace, (Trace{"before", "saved Profile", "saved Settings", "after"}));
    EXPECT_EQ(ReadText(SavePath("Profile")), R"({"Level":2,"Name":"Nova"})");
}

TEST_F(SaveTest, ABeforeSaveHandlerErrorStopsTheSaveBeforeAnyWrite) {
    Profile* profile = Save::Get<Profile>();
    profile->Level.SetValue(3);
    Save::OnBeforeSave().Add([] { throw std::runtime_error("veto"); });
    Save::OnAfterSave().Add([&] { trace.push_back("after"); });
    EXPECT_THROW(Save::SaveAll(), std::runtime_error);
    // The asynchronous call does not throw; the same error is already in the task on return,
    // because the before handlers run inside the call itself.
    engine::Task<void> task = Save::SaveAllAsync();
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(ReadText(SavePath("Profile")));
    // The change is still owed, so a later save that is not stopped can write it.
    EXPECT_TRUE(profile->IsDirty());
}

TEST_F(SaveTest, AFailedWriteStaysDirtyAndTheNextSaveRetries) {
    Save::Configure({.FileSystem = &faulty});
    Profile* profile = Save::Get<Profile>();
    Settings* settings = Save::Get<Settings>();
    profile->Level.SetValue(4);
    settings->Volume.SetValue(1);
    Save::OnAfterSave().Add([&] { trace.push_back("after"); });
    // Profile was registered first and is written first, so failing write 1 hits it and lets the
    // one for Settings through.
    faulty.FailNth(FileOp::Write, 1);
    engine::LogCapture log;
    Save::SaveAll();

    const std::vector<std::string> errors = log.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("[Halvicorn.Save] Failed to save Profile: ")) << errors[0];
    ASSERT_EQ(Save::LastSaveFailures().size(), 1u);
    EXPECT_EQ(Save::LastSaveFailures()[0].key, "Profile");
    // The log line is a fixed prefix plus the recorded reason, so a caller reading
    // LastSaveFailures sees the same cause as the log.
    EXPECT_EQ("[Halvicorn.Save] Failed to save Profile: " + Save::LastSaveFailures()[0].reason, errors[0]);
    EXPECT_TRUE(profile->IsDirty());
    EXPECT_FALSE(settings->IsDirty());  // the other documents are still written
    // OnAfterSave fires even when a document failed; it marks the end of the pass, not its
    // success.
    EXPECT_EQ(trace, Trace{"after"});
    EXPECT_FALSE(ReadText(SavePath("Profile")));

    // Only one write was set to fail. The document is retried without a new change because it
    // stayed dirty, and a pass without failures empties the failure list.
    Save::SaveAll();
    EXPECT_TRUE(Save::LastSaveFailures().empty());
    EXPECT_FALSE(profile->IsDirty());
    EXPECT_EQ(ReadText(SavePath("Profile")), R"({"Level":4,"Name":"Nova"})");
}

TEST_F(SaveTest, AnOnSavedHandlerErrorIsLoggedAsASaveFailure) {
    Profile* profile = Save::Get<Profile>();
    profile->Level.SetValue(2);
    profile->OnSaved().Add([] { throw std::runtime_error("listener broke"); });
    engine::LogCapture log;
    Save::SaveAll();
    // The wording matches that of a failed write, but the handler ran after the file was written
    // and the document is clean, so there is nothing to retry.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"[Halvicorn.Save] Failed to save Profile: listener broke"});
    EXPECT_TRUE(Save::LastSaveFailures().empty());  // the file was written
    EXPECT_FALSE(profile->IsDirty());
}

TEST_F(SaveTest, SaveAllAsyncWritesOnTheWorkerAndCompletesOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    Save::Configure({.FileSystem = &faulty});
    Profile* profile = Save::Get<Profile>();
    Settings* settings = Save::Get<Settings>();
    // Only Profile's OnSaved and OnAfterSave record their thread, which is why two ids are
    // expected below.
    std::vector<std::thread::id> threads;
    profile->OnSaved().Add([&] {
        trace.push_back("saved Profile");
        threads.push_back(std::this_thread::get_id());
    });
    settings->OnSaved().Add([&] { trace.push_back("saved Settings"); });
    Save::OnBeforeSave().Add([&] { trace.push_back("before"); });
    Save::OnAfterSave().Add([&] {
        trace.push_back("after");
        threads.push_back(std::this_thread::get_id());
    });

    profile->Level.SetValue(6);
    settings->Volume.SetValue(2);
    // The before handlers run within this call. The saved and after events arrive only during
    // RunUntilDone, which leaves room to change Name in between.
    engine::Task<void> task = Save::SaveAllAsync();
    EXPECT_EQ(trace, Trace{"before"});
    EXPECT_FALSE(task.IsCompleted());
    // Changed while its file is being written: the file gets the earlier value, the change stays owed.
    profile->Name.SetValue("Mira");

    RunUntilDone(task);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_EQ(trace, (Trace{"before", "saved Profile", "saved Settings", "after"}));
    EXPECT_EQ(threads, (std::vector<std::thread::id>{mainThread, mainThread}));
    // Level 6 and "Nova" are the values at the time of the call; "Mira" was set later and keeps
    // Profile dirty.
    EXPECT_EQ(ReadText(SavePath("Profile")), R"({"Level":6,"Name":"Nova"})");
    EXPECT_TRUE(profile->IsDirty());
    EXPECT_FALSE(settings->IsDirty());

    // A failed asynchronous write is logged like a synchronous one and stays dirty.
    trace.clear();
    // Counting starts afresh here, so 1 means the next write despite the earlier ones. Only
    // Profile is dirty, because of "Mira", so that write is its own.
    faulty.FailNth(FileOp::Write, 1);
    engine::LogCapture log;
    engine::Task<void> failing = Save::SaveAllAsync();
    RunUntilDone(failing);
    ASSERT_TRUE(failing.IsCompleted());
    // A failed write is reported through the log and LastSaveFailures and does not fault the task,
    // unlike an error in a before handler.
    EXPECT_FALSE(failing.IsFaulted());
    const std::vector<std::string> errors = log.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("[Halvicorn.Save] Failed to save Profile: ")) << errors[0];
    ASSERT_EQ(Save::LastSaveFailures().size(), 1u);
    EXPECT_EQ(Save::LastSaveFailures()[0].key, "Profile");
    EXPECT_EQ(trace, (Trace{"before", "after"}));
    EXPECT_TRUE(profile->IsDirty());
}

TEST_F(SaveTest, HeldSavesBecomeOneSaveWhenReleased) {
    Save::Configure({.FileSystem = &faulty});
    Profile* profile = Save::Get<Profile>();
    Settings* settings = Save::Get<Settings>();
    profile->OnSaved().Add([&] { trace.push_back("saved Profile"); });
    settings->OnSaved().Add([&] { trace.push_back("saved Settings"); });
    Save::OnBeforeSave().Add([&] { trace.push_back("before"); });
    Save::OnAfterSave().Add([&] { trace.push_back("after"); });

    // While held, SaveAll only notes that a save is wanted: no events, no writes, and documents
    // stay dirty.
    Save::HoldSaves();
    profile->Level.SetValue(2);
    Save::SaveAll();
    settings->Volume.SetValue(3);
    Save::SaveAll();
    profile->Level.SetValue(4);
    Save::HoldSaves();  // no nesting: one release ends it
    Save::SaveAll();
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(Count(FileOp::Write), 0);
    EXPECT_TRUE(profile->IsDirty());

    // Three noted calls become one pass that writes the values of this moment. Level goes 2, then
    // 4, and only 4 reaches the file.
    Save::ReleaseSaves();
    EXPECT_EQ(trace, (Trace{"before", "saved Profile", "saved Settings", "after"}));
    EXPECT_EQ(ReadText(SavePath("Profile")), R"({"Level":4,"Name":"Nova"})");
    EXPECT_EQ(ReadText(SavePath("Settings")), R"({"Volume":3,"Owner":null})");
    EXPECT_FALSE(profile->IsDirty());

    // A hold that noted no SaveAll writes nothing, dirty documents included; so does a second release.
    trace.clear();
    Save::HoldSaves();
    profile->Level.SetValue(5);
    Save::ReleaseSaves();
    Save::ReleaseSaves();
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(profile->IsDirty());

    // Released, SaveAll writes at once again.
    Save::SaveAll();
    EXPECT_EQ(ReadText(SavePath("Profile")), R"({"Level":5,"Name":"Nova"})");
}

TEST_F(SaveTest, AHeldSaveReportsItsFailedWriteWhenReleased) {
    Save::Configure({.FileSystem = &faulty});
    Profile* profile = Save::Get<Profile>();
    profile->Level.SetValue(2);
    faulty.FailNth(FileOp::Write, 1);
    // Leaves one recorded failure behind, so the held call below has something it could wrongly
    // clear.
    Save::SaveAll();
    ASSERT_EQ(Save::LastSaveFailures().size(), 1u);

    // The held call leaves the last failures as they are; the release's save reports its own.
    Save::HoldSaves();
    profile->Level.SetValue(3);
    Save::SaveAll();
    EXPECT_EQ(Save::LastSaveFailures().size(), 1u);
    // Without this second failure the release would write Profile and leave the list empty.
    faulty.FailNth(FileOp::Write, 1);
    engine::LogCapture log;
    Save::ReleaseSaves();
    // One entry, not two: each pass replaces the list of the pass before it.
    ASSERT_EQ(Save::LastSaveFailures().size(), 1u);
    EXPECT_EQ(Save::LastSaveFailures()[0].key, "Profile");
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"[Halvicorn.Save] Failed to save Profile: " +
                                       Save::LastSaveFailures()[0].reason});
    EXPECT_TRUE(profile->IsDirty());
    EXPECT_FALSE(ReadText(SavePath("Profile")));
}

TEST_F(SaveTest, AReloadOrAnAsynchronousSaveWhileHeldWritesTheNotedSaveFirst) {
    Save::Configure({.FileSystem = &faulty});
    Profile* profile = Save::Get<Profile>();
    profile->OnSaved().Add([&] { trace.push_back("saved Profile"); });

    // The reload reads the file the noted save wrote, so the held change survives it.
    Save::HoldSaves();
    profile->Level.SetValue(6);
    Save::SaveAll();
    Save::ReloadAll();
    EXPECT_EQ(profile->Level.Value(), 6);
    EXPECT_EQ(ReadText(SavePath("Profile")), R"({"Level":6,"Name":"Nova"})");
    EXPECT_EQ(trace, Trace{"saved Profile"});
    // The reload already carried out the noted save, so the release has nothing left to write and
    // the trace does not grow.
    Save::ReleaseSaves();
    EXPECT_EQ(trace, Trace{"saved Profile"});

    // An asynchronous save writes what the noted one would have; the release adds no second write of
    // the file still in flight.
    trace.clear();
    Save::HoldSaves();
    profile->Level.SetValue(7);
    Save::SaveAll();
    // A hold does not delay SaveAllAsync; it starts writing at once and takes over the noted save.
    engine::Task<void> task = Save::SaveAllAsync();
    engine::LogCapture log;
    Save::ReleaseSaves();
    RunUntilDone(task);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(trace, Trace{"saved Profile"});
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
    EXPECT_EQ(ReadText(SavePath("Profile")), R"({"Level":7,"Name":"Nova"})");
}

TEST_F(SaveTest, ReloadAllKeepsInMemoryValuesOfKeysMissingFromTheFile) {
    Profile* profile = Save::Get<Profile>();
    int loads = 0;
    // The first load is over by now, so loads counts only what ReloadAll does.
    profile->OnLoaded().Add([&] { ++loads; });
    profile->Level.SetValue(5);
    profile->Name.SetValue("Mira");
    // Stands for a change made outside Save: Level differs from memory and Name is absent.
    WriteText(SavePath("Profile"), R"({"Level":9})");

    Save::ReloadAll();
    EXPECT_EQ(profile->Level.Value(), 9);
    EXPECT_EQ(profile->Name.Value(), "Mira");
    // Clean, although "Mira" is in no file: SaveAll would skip it until the document is changed
    // again.
    EXPECT_FALSE(profile->IsDirty());
    EXPECT_EQ(loads, 1);
}

TEST_F(SaveTest, AnUnreadableFileFailsTheLoadAndIsReplacedOnlyAfterAChange) {
    // Valid JSON, but an array where an object is required. The load fails, yet Get still returns
    // a usable document with its defaults.
    WriteText(SavePath("Profile"), "[1,2]");
    engine::LogCapture log;
    Profile* profile = Save::Get<Profile>();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(
        log.Messages(engine::LogLevel::Error),
        std::vector<std::string>{"[Halvicorn.Save] Failed to load Profile: save text is not a JSON object but array"});
    EXPECT_EQ(profile->Level.Value(), 1);
    EXPECT_FALSE(profile->IsDirty());

    // The failed load left the document clean, so this save skips it and the unreadable text
    // survives until a real change replaces it.
    Save::SaveAll();
    EXPECT_EQ(ReadText(SavePath("Profile")), "[1,2]");
    profile->Level.SetValue(2);
    Save::SaveAll();
    EXPECT_EQ(ReadText(SavePath("Profile")), R"({"Level":2,"Name":"Nova"})");
}

TEST_F(SaveTest, DeleteRemovesTheDocumentFileAndItsRollbackCopyAndUnregisters) {
    WriteText(SavePath("Profile"), R"({"Level":4})");
    // Left by an interrupted write; a rollback copy alone would be put back by the next read.
    WriteText(SavePath("Profile").string() + ".rollback", R"({"Level":3})");

    // Never loaded before: Delete creates and loads it first.
    Save::Delete<Profile>();
    EXPECT_FALSE(ReadText(SavePath("Profile")));
    EXPECT_FALSE(ReadText(SavePath("Profile").string() + ".rollback"));
    EXPECT_EQ(Save::Find<Profile>("Profile"), nullptr);

    Profile* fresh = Save::Get<Profile>();
    ASSERT_NE(fresh, nullptr);
    // The default, not 4 from the file or 3 from the rollback copy, so neither was left to load.
    EXPECT_EQ(fresh->Level.Value(), 1);

    // A holder of a deleted document keeps a live object that is no longer saved.
    fresh->Level.SetValue(8);
    Save::Delete<Profile>();
    fresh->Level.SetValue(9);
    // fresh is changed but no longer registered, so the pass does not reach it and the deleted
    // file does not come back.
    Save::SaveAll();
    EXPECT_FALSE(ReadText(SavePath("Profile")));
    // fresh is still alive, so a new document cannot share its address and the comparison is
    // sound.
    EXPECT_NE(Save::Get<Profile>(), fresh);

    Save::Delete<Settings>();  // no file: nothing to delete
    EXPECT_EQ(Save::Find<Settings>("Settings"), nullptr);
}

TEST_F(SaveTest, ConfigureAppliesFromTheNextFileAccessAndNoneRestoresTheDefaults) {
    const std::filesystem::path elsewhere = folder.Path() / "Elsewhere";
    // The extension is given without its dot, and the file becomes Profile.json. Pretty printing
    // indents by two spaces and adds no final newline.
    Save::Configure({.Directory = elsewhere.string(), .Extension = "json", .PrettyPrint = true});
    Profile* profile = Save::Get<Profile>();
    profile->Level.SetValue(2);
    Save::SaveAll();
    EXPECT_EQ(ReadText(elsewhere / "Profile.json"), "{\n  \"Level\": 2,\n  \"Name\": \"Nova\"\n}");

    // Called without options, it goes back to the default folder, the "save" extension and compact
    // text, while registered documents stay in place.
    Save::Configure();
    EXPECT_EQ(Save::IO().DocumentPath("PlayerData"), folder.Path() / "Save" / "PlayerData.save");
    EXPECT_EQ(profile->Level.Value(), 2);  // not reloaded
    // The last save left Profile clean, so without this change nothing would be written to the
    // default folder.
    profile->Level.SetValue(3);
    Save::SaveAll();
    EXPECT_EQ(ReadText(SavePath("Profile")), R"({"Level":3,"Name":"Nova"})");
}

}  // namespace
