/*
 * Passes file operations to the real file system once Next has logged them and found no planned
 * fault. Fault plans are positions in that log: the planning calls add their argument to the
 * number logged so far, so n = 1 means the next one from now. The mutex guards the log and the
 * plans and is not held during the real file work.
 */
#include "support/FaultyFileSystem.h"

#include <algorithm>
#include <string>

namespace testing_support {
namespace {

namespace fs = std::filesystem;
using platform::IoError;
using platform::IoResult;
using platform::IoStatus;

const char* Name(FileOp op) {
    switch (op) {
    case FileOp::Exists: return "exists";
    case FileOp::Read: return "read";
    case FileOp::Write: return "write";
    case FileOp::Move: return "move";
    case FileOp::Copy: return "copy";
    case FileOp::Delete: return "delete";
    case FileOp::MakeFolder: return "make folder";
    case FileOp::SyncFolder: return "sync folder";
    case FileOp::List: return "list";
    case FileOp::LastWriteTime: return "last write time";
    }
    return "?";
}

int CountOf(const std::vector<FileOp>& operations, FileOp op) {
    return static_cast<int>(std::count(operations.begin(), operations.end(), op));
}

}  // namespace

void FaultyFileSystem::FailNth(int n) {
    std::lock_guard lock(mutex_);
    // With 5 operations logged, n = 1 fails the sixth. Further calls add faults instead of
    // replacing earlier ones.
    failAt_.push_back(static_cast<int>(operations_.size()) + n);
}

void FaultyFileSystem::FailNth(FileOp op, int n) {
    std::lock_guard lock(mutex_);
    // Counts operations of this kind only: after 3 writes among 10 operations, n = 2 fails the
    // fifth write.
    failKindAt_.emplace_back(op, CountOf(operations_, op) + n);
}

void FaultyFileSystem::CrashAfter(int n) {
    std::lock_guard lock(mutex_);
    // Here n is the number of operations still let through, so 0 crashes at the very next one. A
    // second call replaces the first.
    crashAfter_ = static_cast<int>(operations_.size()) + n;
}

void FaultyFileSystem::FlipByteOnRead(int n, std::size_t index) {
    std::lock_guard lock(mutex_);
    // Reads that fail count too, since Next logs an operation before judging it.
    corruptions_.push_back({.read = CountOf(operations_, FileOp::Read) + n, .flipAt = index});
}

void FaultyFileSystem::TruncateOnRead(int n, std::size_t length) {
    std::lock_guard lock(mutex_);
    corruptions_.push_back({.read = CountOf(operations_, FileOp::Read) + n, .truncateTo = length});
}

// The log stays, so Operations still lists everything and later plans count on from it.
void FaultyFileSystem::ClearFaults() {
    std::lock_guard lock(mutex_);
    failAt_.clear();
    failKindAt_.clear();
    crashAfter_.reset();
    corruptions_.clear();
}

std::vector<FileOp> FaultyFileSystem::Operations() const {
    std::lock_guard lock(mutex_);
    return operations_;
}

FaultyFileSystem::Verdict FaultyFileSystem::Next(FileOp op) {
    std::lock_guard lock(mutex_);
    operations_.push_back(op);
    const int ordinal = static_cast<int>(operations_.size());
    // A crash lasts: every later operation fails until ClearFaults. It is tested before the single
    // faults, so it wins when both fall on one operation.
    if (crashAfter_ && ordinal > *crashAfter_) return Verdict::Crashed;
    const int kindOrdinal = CountOf(operations_, op);
    const bool fails = std::find(failAt_.begin(), failAt_.end(), ordinal) != failAt_.end() ||
                       std::find(failKindAt_.begin(), failKindAt_.end(), std::pair(op, kindOrdinal)) !=
                           failKindAt_.end();
    return fails ? Verdict::Fail : Verdict::Perform;
}

// One error value serves all operations, as it converts to both IoStatus and IoResult. The cause
// in the text tells a crash from a single fault.
IoError FaultyFileSystem::Failure(Verdict verdict, FileOp op, const fs::path& path) {
    const std::string cause = verdict == Verdict::Crashed ? "simulated crash" : "injected failure";
    return {"Cannot " + std::string(Name(op)) + " '" + path.string() + "': " + cause};
}

IoResult<bool> FaultyFileSystem::Exists(const fs::path& path) {
    if (const Verdict v = Next(FileOp::Exists); v != Verdict::Perform) return Failure(v, FileOp::Exists, path);
    return real_.Exists(path);
}

IoResult<platform::Bytes> FaultyFileSystem::ReadAllBytes(const fs::path& path) {
    if (const Verdict v = Next(FileOp::Read); v != Verdict::Perform) return Failure(v, FileOp::Read, path);
    IoResult<platform::Bytes> bytes = real_.ReadAllBytes(path);
    if (!bytes) return bytes;
    std::lock_guard lock(mutex_);
    // Next has already logged this read, so the count is its own ordinal as long as reads do not
    // overlap.
    const int read = CountOf(operations_, FileOp::Read);
    for (const Corruption& corruption : corruptions_) {
        if (corruption.read != read) continue;
        platform::Bytes& data = bytes.Value();
        // Flipping all eight bits guarantees a changed byte: 0x41 becomes 0xbe. An index past the
        // end leaves the data alone.
        if (corruption.flipAt && *corruption.flipAt < data.size()) data[*corruption.flipAt] ^= 0xff;
        // Only ever shortens; a length at or above the size has no effect.
        if (corruption.truncateTo && *corruption.truncateTo < data.size()) data.resize(*corruption.truncateTo);
    }
    return bytes;
}

IoStatus FaultyFileSystem::WriteAndFlush(const fs::path& path, platform::ByteView bytes) {
    const Verdict v = Next(FileOp::Write);
    // An injected failure leaves a torn file holding the first half, 3 bytes of 7. A crash writes
    // nothing. The result is dropped because the call reports failure either way.
    if (v == Verdict::Fail) (void)real_.WriteAndFlush(path, bytes.first(bytes.size() / 2));
    if (v != Verdict::Perform) return Failure(v, FileOp::Write, path);
    return real_.WriteAndFlush(path, bytes);
}

IoStatus FaultyFileSystem::Move(const fs::path& from, const fs::path& to) {
    // A fault here touches neither file, and the message names only the source.
    if (const Verdict v = Next(FileOp::Move); v != Verdict::Perform) return Failure(v, FileOp::Move, from);
    return real_.Move(from, to);
}

IoStatus FaultyFileSystem::Copy(const fs::path& from, const fs::path& to, platform::IfExists ifExists) {
    if (const Verdict v = Next(FileOp::Copy); v != Verdict::Perform) return Failure(v, FileOp::Copy, from);
    return real_.Copy(from, to, ifExists);
}

IoStatus FaultyFileSystem::Delete(const fs::path& path) {
    if (const Verdict v = Next(FileOp::Delete); v != Verdict::Perform) return Failure(v, FileOp::Delete, path);
    return real_.Delete(path);
}

IoStatus FaultyFileSystem::MakeFolder(const fs::path& path) {
    if (const Verdict v = Next(FileOp::MakeFolder); v != Verdict::Perform) return Failure(v, FileOp::MakeFolder, path);
    return real_.MakeFolder(path);
}

IoStatus FaultyFileSystem::SyncFolder(const fs::path& folder) {
    // A fault undoes nothing: files written or moved earlier stay on disk as they are.
    if (const Verdict v = Next(FileOp::SyncFolder); v != Verdict::Perform) {
        return Failure(v, FileOp::SyncFolder, folder);
    }
    return real_.SyncFolder(folder);
}

IoResult<std::vector<fs::path>> FaultyFileSystem::ListFiles(const fs::path& folder, std::string_view pattern) {
    // A fault comes back as an error, not as an empty list, so callers can tell the two apart.
    if (const Verdict v = Next(FileOp::List); v != Verdict::Perform) return Failure(v, FileOp::List, folder);
    return real_.ListFiles(folder, pattern);
}

IoResult<std::int64_t> FaultyFileSystem::LastWriteTime(const fs::path& path) {
    if (const Verdict v = Next(FileOp::LastWriteTime); v != Verdict::Perform) {
        return Failure(v, FileOp::LastWriteTime, path);
    }
    return real_.LastWriteTime(path);
}

}  // namespace testing_support
