#pragma once
// The one atomic-write helper for everything persisted. A write goes to "<path>.tmp", is flushed to
// the device and read back for comparison, then swapped in with the old file kept as
// "<path>.rollback" until the new one is in place and the folder is flushed, so the rename outlives
// a power loss. At any moment the path holds the old or the new content, or (after a crash in the
// swap) the rollback copy holds the old one and the next read puts it back. Two writes of one path
// never overlap: a write while another is in flight is refused.

#include <filesystem>
#include <functional>
#include <optional>

#include "platform/Bytes.h"
#include "platform/files/IFileSystem.h"

namespace platform {

using IoCallback = std::function<void(const IoStatus&)>;

class AtomicFile {
public:
    // The file system must outlive every write in flight.
    explicit AtomicFile(IFileSystem& files) : files_(&files) {}

    // path + ".tmp" and path + ".rollback".
    static std::filesystem::path TempPath(const std::filesystem::path& path);
    static std::filesystem::path RollbackPath(const std::filesystem::path& path);

    // Repairs what an interrupted write left: a missing file comes back from its rollback copy, and
    // a temporary file beside an existing file is discarded. An error when the rollback copy cannot
    // be put back (it then stays where it is).
    IoStatus Recover(const std::filesystem::path& path);
    // The file's content after Recover; none when there is no file.
    IoResult<std::optional<Bytes>> Read(const std::filesystem::path& path);
    // Replaces the file's content with the bytes. On an error the previous content (or no file, when
    // there was none) is back under the path, or, when even that failed, waits in the rollback copy
    // for the next Read or Write to restore it. The error names the failed step; a read-back that
    // differs is "Save verification failed for '<path>': byte length mismatch." or "… byte mismatch at N.".
    IoStatus Write(const std::filesystem::path& path, ByteView bytes);
    // As Write, with the temporary file written, flushed and verified on the file worker; the swap
    // and onComplete run on the main thread in a later frame's deferred calls (onComplete also there
    // when the write is refused at once).
    void WriteAsync(const std::filesystem::path& path, Bytes bytes, IoCallback onComplete);

    // Forgets writes in flight.
    static void ResetStatics();

private:
    // Writes, flushes and verifies path's temporary file; a bad one is deleted.
    IoStatus WriteVerifiedTemp(const std::filesystem::path& path, ByteView bytes);
    // Puts the verified temporary file in place of path, keeping the old file until it is; on an
    // error no temporary file stays.
    IoStatus Swap(const std::filesystem::path& path);
    IoStatus MoveIntoPlace(const std::filesystem::path& path);
    // After a failed swap: the old file back under path, by best effort (Recover finishes it later).
    void RollBack(const std::filesystem::path& path);

    IFileSystem* files_;
};

}  // namespace platform
