#pragma once
// The real file system of this machine, through POSIX calls. Stateless, so safe from any thread.

#include "platform/files/IFileSystem.h"

namespace platform {

class PosixFileSystem final : public IFileSystem {
public:
    IoResult<bool> Exists(const std::filesystem::path& path) override;
    IoResult<Bytes> ReadAllBytes(const std::filesystem::path& path) override;
    IoStatus WriteAndFlush(const std::filesystem::path& path, ByteView bytes) override;
    IoStatus Move(const std::filesystem::path& from, const std::filesystem::path& to) override;
    IoStatus Copy(const std::filesystem::path& from, const std::filesystem::path& to, IfExists ifExists) override;
    IoStatus Delete(const std::filesystem::path& path) override;
    IoStatus MakeFolder(const std::filesystem::path& path) override;
    IoStatus SyncFolder(const std::filesystem::path& folder) override;
    IoResult<std::vector<std::filesystem::path>> ListFiles(const std::filesystem::path& folder,
                                                           std::string_view pattern) override;
    IoResult<std::int64_t> LastWriteTime(const std::filesystem::path& path) override;
};

}  // namespace platform
