#include "platform/files/PosixFileSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::AsBytes;
using platform::IfExists;
using platform::ToText;

class PosixFileSystemTest : public testing::Test {
protected:
    void Put(const fs::path& path, const std::string& text) { ASSERT_TRUE(files.WriteAndFlush(path, AsBytes(text))); }
    std::string Text(const fs::path& path) {
        auto bytes = files.ReadAllBytes(path);
        EXPECT_TRUE(bytes) << bytes.Message();
        return bytes ? ToText(bytes.Value()) : "";
    }

    testing_support::TempFolder folder;
    platform::PosixFileSystem files;
    fs::path a = folder.Path() / "a.save";
    fs::path b = folder.Path() / "b.save";
};

TEST_F(PosixFileSystemTest, WriteTruncatesAndReadReturnsEveryByte) {
    Put(a, std::string(200000, 'x'));
    Put(a, std::string("\0\xff" "end", 5));
    EXPECT_EQ(Text(a), std::string("\0\xff" "end", 5));
    EXPECT_TRUE(files.Exists(a).Value());

    const auto missing = files.ReadAllBytes(folder.Path() / "none");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.Message(), "Cannot read '" + (folder.Path() / "none").string() + "': No such file or directory");
}

TEST_F(PosixFileSystemTest, WriteIsRefusedWhileAnotherWriterHoldsTheFile) {
    Put(a, "kept");
    const int fd = ::open(a.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_FALSE(files.WriteAndFlush(a, AsBytes("lost")));
    ::close(fd);
    EXPECT_EQ(Text(a), "kept");
}

TEST_F(PosixFileSystemTest, MoveNeverReplacesAndCopyReplacesOnlyWhenAsked) {
    Put(a, "first");
    Put(b, "second");
    EXPECT_FALSE(files.Move(a, b));
    EXPECT_FALSE(files.Copy(a, b, IfExists::Fail));
    EXPECT_EQ(Text(b), "second");
    ASSERT_TRUE(files.Copy(a, b, IfExists::Replace));
    EXPECT_EQ(Text(b), "first");

    ASSERT_TRUE(files.Delete(b));
    EXPECT_TRUE(files.Delete(b)) << "a missing file is no error";
    ASSERT_TRUE(files.Move(a, b));
    EXPECT_FALSE(files.Exists(a).Value());
    EXPECT_EQ(Text(b), "first");
}

TEST_F(PosixFileSystemTest, ListFilesMatchesTheGlobInNameOrderAndSkipsFolders) {
    ASSERT_TRUE(files.MakeFolder(folder.Path() / "deep" / "er"));
    ASSERT_TRUE(files.MakeFolder(folder.Path() / "deep")) << "an existing folder is no error";
    ASSERT_TRUE(files.MakeFolder(folder.Path() / "dir.save"));
    for (const char* name : {"b.save", "a.save", "a.save.tmp", "c.json"}) Put(folder.Path() / name, name);

    const auto listed = files.ListFiles(folder.Path(), "*.save");
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed.Value(), (std::vector<fs::path>{folder.Path() / "a.save", folder.Path() / "b.save"}));
    EXPECT_EQ(files.ListFiles(folder.Path(), "?.json").Value(), std::vector<fs::path>{folder.Path() / "c.json"});
    EXPECT_TRUE(files.ListFiles(folder.Path() / "missing", "*").Value().empty());
}

TEST_F(PosixFileSystemTest, SyncFolderFlushesAFolderAndNamesTheCauseOtherwise) {
    Put(a, "x");
    EXPECT_TRUE(files.SyncFolder(folder.Path()));
    struct Case {
        fs::path folder;
        std::string cause;
    };
    const Case cases[] = {{folder.Path() / "missing", "No such file or directory"}, {a, "Not a directory"}};
    for (const Case& c : cases) {
        EXPECT_EQ(files.SyncFolder(c.folder).Message(), "Cannot open folder '" + c.folder.string() + "': " + c.cause);
    }
}

TEST_F(PosixFileSystemTest, LastWriteTimeIsInUnixSeconds) {
    Put(a, "x");
    const auto written = files.LastWriteTime(a);
    ASSERT_TRUE(written);
    EXPECT_NEAR(static_cast<double>(written.Value()), static_cast<double>(std::time(nullptr)), 5);
    EXPECT_FALSE(files.LastWriteTime(b));
}

}  // namespace
