/*
 * Carries out the file operations with POSIX calls and the non-throwing std::filesystem overloads,
 * turning each reported failure into an IoError through Fail. The object shares no state between
 * calls, so the main thread and the file worker can both use it; what keeps two writers apart is
 * the lock ExclusiveFile takes on the file itself. AtomicFile builds on three promises kept here:
 * written bytes are flushed, Move refuses an existing target, and SyncFolder makes renames
 * durable.
 */
#include "platform/files/PosixFileSystem.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Takes the error number as a value, so callers must capture errno before any other call can
// change it.
IoError Fail(std::string_view what, const fs::path& path, int error) {
    return {std::string(what) + " '" + path.string() + "': " + std::generic_category().message(error)};
}

std::string MoveWhat(const fs::path& from) { return "Cannot move '" + from.string() + "' to"; }

// Owns a descriptor held under an exclusive advisory lock, the closest POSIX gets to a file
// opened "not shared": a second writer of the same file is refused instead of interleaving.
class ExclusiveFile {
public:
    explicit ExclusiveFile(const fs::path& path) : path_(path) {}
    ExclusiveFile(const ExclusiveFile&) = delete;
    ExclusiveFile& operator=(const ExclusiveFile&) = delete;
    ~ExclusiveFile() {
        // Covers the early returns after a failed step; closing the descriptor also releases the
        // lock.
        if (fd_ >= 0) ::close(fd_);
    }

    // Truncated only once locked, so a refused second writer leaves the content alone.
    IoStatus OpenTruncated() {
        // O_CLOEXEC keeps a started child program from inheriting the descriptor and with it the
        // lock.
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) return Fail("Cannot open", path_, errno);
        // LOCK_NB fails at once instead of waiting for the other writer. The lock belongs to this
        // particular open, so a second open within the same process is refused too.
        if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) return Fail("Cannot lock", path_, errno);
        if (::ftruncate(fd_, 0) != 0) return Fail("Cannot truncate", path_, errno);
        return {};
    }
    IoStatus Write(ByteView bytes) {
        std::size_t done = 0;
        // One write may take only part of the data: if 60,000 of 100,000 bytes go through, the
        // next call starts at offset 60,000 with 40,000 left. Empty input skips the loop and
        // leaves an empty file.
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            // A signal interrupted the call before anything was written, so the same range is
            // tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return Fail("Cannot write", path_, errno);
            done += static_cast<std::size_t>(n);
        }
        return {};
    }
    IoStatus Sync() {
        if (::fsync(fd_) != 0) return Fail("Cannot flush", path_, errno);
        return {};
    }
    // Closing can report a failed deferred write, so it is checked rather than left to the destructor.
    IoStatus Close() {
        const int fd = fd_;
        // Given up before closing, so the destructor cannot close the number a second time, when
        // another thread may already have been given it for a different file.
        fd_ = -1;
        if (::close(fd) != 0) return Fail("Cannot close", path_, errno);
        return {};
    }

private:
    fs::path path_;
    int fd_ = -1;
};

}  // namespace

IoResult<bool> PosixFileSystem::Exists(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return true;
    // ENOTDIR means a parent in the path is a file, so nothing can exist below it. Other causes,
    // such as denied access, stay errors, so that AtomicFile does not take an unreachable file for
    // a missing one.
    if (errno == ENOENT || errno == ENOTDIR) return false;
    return Fail("Cannot inspect", path, errno);
}

IoResult<Bytes> PosixFileSystem::ReadAllBytes(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail("Cannot read", path, errno);
    Bytes bytes;
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        // Reads until the end rather than asking for the size first. A 150,000-byte file can
        // arrive as 65,536, 65,536 and 18,928 bytes, followed by a read of 0.
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved because close may overwrite errno.
            const int error = errno;
            ::close(fd);
            return Fail("Cannot read", path, error);
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

// The flush must come before the close, while the descriptor is still open. A failed write or
// flush leaves the partial file behind; AtomicFile deletes its temporary file in that case.
IoStatus PosixFileSystem::WriteAndFlush(const fs::path& path, ByteView bytes) {
    ExclusiveFile file(path);
    if (IoStatus status = file.OpenTruncated(); !status) return status;
    if (IoStatus status = file.Write(bytes); !status) return status;
    if (IoStatus status = file.Sync(); !status) return status;
    return file.Close();
}

IoStatus PosixFileSystem::Move(const fs::path& from, const fs::path& to) {
    // The kernel checks the target and renames in a single step, so no file can appear in between
    // and be replaced. An existing target gives EEXIST.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
    // Kept before MoveWhat builds its text, since an allocation may change errno.
    const int error = errno;
    if (error != EINVAL && error != ENOSYS) return Fail(MoveWhat(from), to, error);
    // Some file systems cannot refuse atomically; check first there.
    const IoResult<bool> exists = Exists(to);
    if (!exists) return exists.Failure();
    if (exists.Value()) return Fail(MoveWhat(from), to, EEXIST);
    if (::rename(from.c_str(), to.c_str()) == 0) return {};
    const int renameError = errno;
    return Fail(MoveWhat(from), to, renameError);
}

IoStatus PosixFileSystem::Copy(const fs::path& from, const fs::path& to, IfExists ifExists) {
    std::error_code error;
    // With none, copy_file itself reports an existing target as an error, so no separate check is
    // needed.
    const auto options = ifExists == IfExists::Replace ? fs::copy_options::overwrite_existing : fs::copy_options::none;
    fs::copy_file(from, to, options, error);
    if (error) return Fail("Cannot copy '" + from.string() + "' to", to, error.value());
    return {};
}

IoStatus PosixFileSystem::Delete(const fs::path& path) {
    // ENOENT also covers a missing parent folder.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return {};
    return Fail("Cannot delete", path, errno);
}

IoStatus PosixFileSystem::MakeFolder(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    // Only the error code counts: create_directories returns false for a folder that already
    // exists, which is a success here.
    if (error) return Fail("Cannot create folder", path, error.value());
    return {};
}

IoStatus PosixFileSystem::SyncFolder(const fs::path& folder) {
    // A read-only descriptor is enough to flush a folder; O_DIRECTORY makes a plain file at the
    // path fail here.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Fail("Cannot open folder", folder, errno);
    const int synced = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (synced != 0) return Fail("Cannot flush folder", folder, error);
    return {};
}

IoResult<std::vector<fs::path>> PosixFileSystem::ListFiles(const fs::path& folder, std::string_view pattern) {
    std::vector<fs::path> files;
    const IoResult<bool> exists = Exists(folder);
    if (!exists) return exists.Failure();
    if (!exists.Value()) return files;
    const std::string glob(pattern);
    std::error_code error;
    // A failed step sets error and ends the loop, so the check after it tells a broken listing
    // from a complete one.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // Kept apart from error, so an entry whose type cannot be read is skipped without ending
        // the listing.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        // Matches the bare name as a whole: "*.save" takes "a.save" but not AtomicFile's
        // "a.save.tmp".
        if (::fnmatch(glob.c_str(), it->path().filename().c_str(), 0) == 0) files.push_back(it->path());
    }
    if (error) return Fail("Cannot list", folder, error.value());
    // Directory iteration has no defined order; the shared folder prefix makes sorting by path the
    // same as sorting by name.
    std::sort(files.begin(), files.end());
    return files;
}

IoResult<std::int64_t> PosixFileSystem::LastWriteTime(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return Fail("Cannot inspect", path, errno);
    // Drops the fraction, so two writes within the same second can give equal times.
    return static_cast<std::int64_t>(info.st_mtim.tv_sec);
}

}  // namespace platform
