#pragma once
// The file operations everything that persists goes through, so tests can put a fault-injecting
// file system in place of the real one. Failures come back as IoError results, never as exceptions.
// Implementations may be called from the file worker thread as well as the main thread.

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/Bytes.h"
#include "platform/files/IoResult.h"

namespace platform {

enum class IfExists { Fail, Replace };

class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    // Whether a file or folder is at the path; an error when the path cannot be inspected.
    virtual IoResult<bool> Exists(const std::filesystem::path& path) = 0;
    // The whole content of a file; an error when it is missing or unreadable.
    virtual IoResult<Bytes> ReadAllBytes(const std::filesystem::path& path) = 0;
    // Creates or truncates the file, held exclusively while writing (a second writer is refused),
    // writes the bytes and flushes them through to the storage device before closing.
    virtual IoStatus WriteAndFlush(const std::filesystem::path& path, ByteView bytes) = 0;
    // Renames a file; an error when the target exists (it is never replaced).
    virtual IoStatus Move(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Copies a file; with IfExists::Fail a present target is an error, with Replace it is overwritten.
    virtual IoStatus Copy(const std::filesystem::path& from, const std::filesystem::path& to, IfExists ifExists) = 0;
    // Deletes a file; a missing one is no error.
    virtual IoStatus Delete(const std::filesystem::path& path) = 0;
    // Creates the folder and every missing parent; an existing folder is no error.
    virtual IoStatus MakeFolder(const std::filesystem::path& path) = 0;
    // Flushes the folder's entries (files created, moved or deleted in it) through to the storage
    // device, so a rename done before survives a power loss.
    virtual IoStatus SyncFolder(const std::filesystem::path& folder) = 0;
    // The files (not folders) directly inside the folder whose names match a glob pattern
    // ("*.save", "?" for one character), sorted by name; empty when the folder is missing.
    virtual IoResult<std::vector<std::filesystem::path>> ListFiles(const std::filesystem::path& folder,
                                                                   std::string_view pattern) = 0;
    // The file's last write time in Unix seconds; an error when it is missing.
    virtual IoResult<std::int64_t> LastWriteTime(const std::filesystem::path& path) = 0;
};

}  // namespace platform
