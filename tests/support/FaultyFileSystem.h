#pragma once
// A file system for tests that wraps a real one and injects faults: a failing operation, a crash
// after which nothing more is performed, or a read that comes back damaged.

#include <cstddef>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/files/IFileSystem.h"

namespace testing_support {

enum class FileOp { Exists, Read, Write, Move, Copy, Delete, MakeFolder, SyncFolder, List, LastWriteTime };

class FaultyFileSystem final : public platform::IFileSystem {
public:
    explicit FaultyFileSystem(platform::IFileSystem& real) : real_(real) {}

    // The nth operation from now (1 is the next) fails without acting, except that a failing write
    // leaves the first half of its bytes behind, as a torn write would.
    void FailNth(int n);
    // The nth operation of that kind from now fails in the same way.
    void FailNth(FileOp op, int n);
    // The next n operations are performed; every later one fails without acting, as after a crash.
    void CrashAfter(int n);
    // The nth read from now returns its bytes with the byte at the index inverted.
    void FlipByteOnRead(int n, std::size_t index);
    // The nth read from now returns only the first length bytes.
    void TruncateOnRead(int n, std::size_t length);
    // Drops every fault still pending.
    void ClearFaults();

    // Every operation asked for so far, performed or not, in order.
    std::vector<FileOp> Operations() const;

    platform::IoResult<bool> Exists(const std::filesystem::path& path) override;
    platform::IoResult<platform::Bytes> ReadAllBytes(const std::filesystem::path& path) override;
    platform::IoStatus WriteAndFlush(const std::filesystem::path& path, platform::ByteView bytes) override;
    platform::IoStatus Move(const std::filesystem::path& from, const std::filesystem::path& to) override;
    platform::IoStatus Copy(const std::filesystem::path& from, const std::filesystem::path& to,
                            platform::IfExists ifExists) override;
    platform::IoStatus Delete(const std::filesystem::path& path) override;
    platform::IoStatus MakeFolder(const std::filesystem::path& path) override;
    platform::IoStatus SyncFolder(const std::filesystem::path& folder) override;
    platform::IoResult<std::vector<std::filesystem::path>> ListFiles(const std::filesystem::path& folder,
                                                                     std::string_view pattern) override;
    platform::IoResult<std::int64_t> LastWriteTime(const std::filesystem::path& path) override;

private:
    enum class Verdict { Perform, Fail, Crashed };
    struct Corruption {
        int read = 0;  // ordinal among reads
        std::optional<std::size_t> flipAt;
        std::optional<std::size_t> truncateTo;
    };

    // Records the operation and decides its fate.
    Verdict Next(FileOp op);
    static platform::IoError Failure(Verdict verdict, FileOp op, const std::filesystem::path& path);

    platform::IFileSystem& real_;
    mutable std::mutex mutex_;
    std::vector<FileOp> operations_;
    std::vector<int> failAt_;                            // ordinals among all operations
    std::vector<std::pair<FileOp, int>> failKindAt_;     // ordinals among operations of a kind
    std::optional<int> crashAfter_;                      // the last ordinal still performed
    std::vector<Corruption> corruptions_;
};

}  // namespace testing_support
