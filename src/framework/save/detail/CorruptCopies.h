#pragma once
// Dated copies of save files that did not load cleanly, kept beside the save as
// "<file>.<yyyyMMddTHHmmssZ>.corrupt", so the bytes survive the save's next write.

#include <cstddef>
#include <filesystem>
#include <vector>

#include "platform/Bytes.h"
#include "platform/files/IoResult.h"

namespace platform {
class IFileSystem;
}

namespace halvicorn::detail {

class CorruptCopies {
public:
    // Copies kept per save file; a new copy drops the oldest beyond this.
    static constexpr std::size_t kMaxCopies = 5;

    // The file system must outlive this object.
    explicit CorruptCopies(platform::IFileSystem& files) : files_(&files) {}

    // The path of a copy of the bytes beside the save file: one already kept with these bytes, or a
    // new one, written atomically and dated by the wall clock (UTC). An error when no copy could be made.
    platform::IoResult<std::filesystem::path> Keep(const std::filesystem::path& saveFile, platform::ByteView bytes);

private:
    // A dated name not yet taken.
    platform::IoResult<std::filesystem::path> FreshName(const std::filesystem::path& saveFile);
    // Deletes the oldest copies other than kept until kMaxCopies remain, by best effort.
    void DropOldest(const std::filesystem::path& saveFile, const std::filesystem::path& kept);
    // The copies kept for the save file, sorted by name.
    platform::IoResult<std::vector<std::filesystem::path>> List(const std::filesystem::path& saveFile);

    platform::IFileSystem* files_;
};

}  // namespace halvicorn::detail
