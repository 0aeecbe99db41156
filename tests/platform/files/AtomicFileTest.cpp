#include "platform/files/AtomicFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "platform/files/PosixFileSystem.h"
#include "support/EngineTest.h"
#include "support/FaultyFileSystem.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::AsBytes;
using platform::AtomicFile;
using platform::IoStatus;
using testing_support::FaultyFileSystem;
using testing_support::FileOp;

const std::string oldText = R"({"Gold":"1.5e3","Stage":4})";
const std::string newText = R"({"Gold":"2.75e4","Stage":5,"Name":"Nova"})";

class AtomicFileTest : public testing_support::EngineTest {
protected:
    // The file's content as a fresh reader sees it, recovery included; none when there is no file.
    std::optional<std::string> ReadBack() {
        auto read = AtomicFile(real).Read(path);
        EXPECT_TRUE(read) << read.Message();
        if (!read || !read.Value()) return std::nullopt;
        return platform::ToText(*read.Value());
    }
    bool Has(const fs::path& file) const { return fs::exists(file); }
    void Reset(bool withOld) {
        for (const auto& file : {path, AtomicFile::TempPath(path), AtomicFile::RollbackPath(path)}) {
            ASSERT_TRUE(real.Delete(file));
        }
        if (withOld) {
            ASSERT_TRUE(real.WriteAndFlush(path, AsBytes(oldText)));
        }
        faulty.ClearFaults();
    }
    // Number of file operations of a clean write.
    int StepsOfWrite(bool withOld) {
        Reset(withOld);
        const auto before = faulty.Operations().size();
        EXPECT_TRUE(AtomicFile(faulty).Write(path, AsBytes(newText)));
        return static_cast<int>(faulty.Operations().size() - before);
    }

    testing_support::TempFolder folder;
    platform::PosixFileSystem real;
    FaultyFileSystem faulty{real};
    fs::path path = folder.Path() / "PlayerData.save";
};

TEST_F(AtomicFileTest, WriteLeavesOnlyTheFileWithFirstAndLaterSaves) {
    AtomicFile file(real);
    ASSERT_TRUE(file.Write(path, AsBytes(oldText)));
    EXPECT_EQ(ReadBack(), oldText);
    ASSERT_TRUE(file.Write(path, AsBytes(newText)));
    EXPECT_EQ(ReadBack(), newText);
    EXPECT_FALSE(Has(AtomicFile::TempPath(path)));
    EXPECT_FALSE(Has(AtomicFile::RollbackPath(path)));
}

TEST_F(AtomicFileTest, ReadOfMissingFileIsNoneAndNoError) {
    const auto read = AtomicFile(real).Read(path);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read.Value().has_value());
}

// Every step of the write fails once, or the process dies right after it: the path always holds the
// old or the new content (never a torn one), a reported failure means the old one, and the next
// write goes through cleanly.
TEST_F(AtomicFileTest, FaultAtEveryStepLeavesOldOrNewContent) {
    enum class Fault { FailStep, CrashAfterStep };
    for (const bool withOld : {true, false}) {
        const int steps = StepsOfWrite(withOld);
        ASSERT_GE(steps, withOld ? 8 : 5);
        for (const Fault fault : {Fault::FailStep, Fault::CrashAfterStep}) {
            for (int step = fault == Fault::FailStep ? 1 : 0; step <= steps; ++step) {
                SCOPED_TRACE(testing::Message() << "old file " << withOld << ", fault "
                                                << (fault == Fault::FailStep ? "fail" : "crash") << ", step " << step);
                Reset(withOld);
                if (fault == Fault::FailStep) faulty.FailNth(step);
                else faulty.CrashAfter(step);
                const IoStatus status = AtomicFile(faulty).Write(path, AsBytes(newText));
                const std::optional<std::string> expectedOld = withOld ? std::optional(oldText) : std::nullopt;
                // A temporary file left by a failed write could pass for the only copy of a newer one.
                if (!status && fault == Fault::FailStep) {
                    EXPECT_FALSE(Has(AtomicFile::TempPath(path))) << status.Message();
                }

                const std::optional<std::string> seen = ReadBack();
                if (status) {
                    EXPECT_EQ(seen, newText);
                } else if (fault == Fault::FailStep) {
                    EXPECT_EQ(seen, expectedOld) << status.Message();
                } else {
                    EXPECT_TRUE(seen == expectedOld || seen == newText) << (seen ? *seen : "none");
                }
                if (seen) {
                    EXPECT_FALSE(Has(AtomicFile::TempPath(path)));
                }

                ASSERT_TRUE(AtomicFile(real).Write(path, AsBytes(newText)));
                EXPECT_EQ(ReadBack(), newText);
                EXPECT_FALSE(Has(AtomicFile::TempPath(path)));
                EXPECT_FALSE(Has(AtomicFile::RollbackPath(path)));
            }
        }
    }
}

// A rename is durable only once its folder is flushed; until then the rollback copy keeps the old file.
TEST_F(AtomicFileTest, TheFolderIsFlushedOnceTheNewFileIsInPlace) {
    using Ops = std::vector<FileOp>;
    for (const bool withOld : {false, true}) {
        SCOPED_TRACE(withOld ? "over a file" : "first write");
        StepsOfWrite(withOld);
        const Ops operations = faulty.Operations();
        const Ops tail(operations.end() - (withOld ? 4 : 2), operations.end());
        EXPECT_EQ(tail, withOld ? (Ops{FileOp::Move, FileOp::Move, FileOp::SyncFolder, FileOp::Delete})
                                : (Ops{FileOp::Move, FileOp::SyncFolder}));
    }
}

TEST_F(AtomicFileTest, ReadBackThatDiffersFailsWithTheFirstDifferenceAndKeepsTheOldFile) {
    struct Case {
        bool truncate;
        std::string message;
    };
    const Case cases[] = {
        {false, "Save verification failed for '" + path.string() + "': byte mismatch at 3."},
        {true, "Save verification failed for '" + path.string() + "': byte length mismatch."},
    };
    for (const Case& c : cases) {
        for (const bool withOld : {true, false}) {
            SCOPED_TRACE(c.message + (withOld ? " over an old file" : " as a first save"));
            Reset(withOld);
            if (c.truncate) faulty.TruncateOnRead(1, 7);
            else faulty.FlipByteOnRead(1, 3);
            const IoStatus status = AtomicFile(faulty).Write(path, AsBytes(newText));
            EXPECT_EQ(status.Message(), c.message);
            EXPECT_EQ(ReadBack(), withOld ? std::optional(oldText) : std::nullopt);
            EXPECT_FALSE(Has(AtomicFile::TempPath(path)));
            EXPECT_FALSE(Has(AtomicFile::RollbackPath(path)));
        }
    }
}

TEST_F(AtomicFileTest, RecoveryRestoresTheRollbackAndKeepsAnOnlyTemporaryCopy) {
    // Crash after the old file was moved aside: the rollback copy comes back.
    ASSERT_TRUE(real.WriteAndFlush(AtomicFile::RollbackPath(path), AsBytes(oldText)));
    ASSERT_TRUE(real.WriteAndFlush(AtomicFile::TempPath(path), AsBytes(newText)));
    EXPECT_EQ(ReadBack(), oldText);
    EXPECT_FALSE(Has(AtomicFile::RollbackPath(path)));
    EXPECT_FALSE(Has(AtomicFile::TempPath(path)));

    // With no file and no rollback the temporary file may be the only copy: it stays.
    Reset(false);
    ASSERT_TRUE(real.WriteAndFlush(AtomicFile::TempPath(path), AsBytes(newText)));
    EXPECT_EQ(ReadBack(), std::nullopt);
    EXPECT_TRUE(Has(AtomicFile::TempPath(path)));

    // A failed restore is reported rather than passed off as "no file".
    Reset(false);
    ASSERT_TRUE(real.WriteAndFlush(AtomicFile::RollbackPath(path), AsBytes(oldText)));
    faulty.FailNth(FileOp::Move, 1);
    EXPECT_FALSE(AtomicFile(faulty).Read(path));
    faulty.FailNth(FileOp::Move, 1);
    EXPECT_FALSE(AtomicFile(faulty).Write(path, AsBytes(newText)));
    EXPECT_EQ(ReadBack(), oldText);
}

TEST_F(AtomicFileTest, AsyncWriteCompletesOnTheMainThreadAndRefusesAnOverlappingWrite) {
    ASSERT_TRUE(real.WriteAndFlush(path, AsBytes(oldText)));
    std::optional<IoStatus> done;
    const auto mainThread = std::this_thread::get_id();
    AtomicFile file(real);
    file.WriteAsync(path, platform::Bytes(newText.begin(), newText.end()), [&](const IoStatus& status) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        done = status;
    });
    EXPECT_EQ(file.Write(path, AsBytes(oldText)).Message(),
              "A write of '" + path.string() + "' is already in progress.");
    // A read meanwhile sees the old file and leaves the write's temporary file alone.
    EXPECT_EQ(ReadBack(), oldText);
    for (int frame = 0; frame < 600 && !done; ++frame) {
        Frame();
        if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(done);
    EXPECT_TRUE(*done) << done->Message();
    EXPECT_EQ(ReadBack(), newText);
    EXPECT_EQ(engine::MainThread::OutsideWorkInFlight(), 0);
}

TEST_F(AtomicFileTest, AsyncWriteFailureKeepsTheOldFile) {
    ASSERT_TRUE(real.WriteAndFlush(path, AsBytes(oldText)));
    faulty.FailNth(FileOp::Write, 1);
    std::optional<IoStatus> done;
    AtomicFile(faulty).WriteAsync(path, platform::Bytes(newText.begin(), newText.end()),
                                  [&](const IoStatus& status) { done = status; });
    for (int frame = 0; frame < 600 && !done; ++frame) {
        Frame();
        if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(done);
    EXPECT_FALSE(*done);
    EXPECT_EQ(ReadBack(), oldText);
    EXPECT_FALSE(Has(AtomicFile::TempPath(path)));
}

}  // namespace
