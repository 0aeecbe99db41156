#include "framework/save/detail/CorruptCopies.h"

#include <algorithm>
#include <string>

#include "engine/text/DateTime.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/IFileSystem.h"

namespace halvicorn::detail {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSuffix = ".corrupt";

}  // namespace

platform::IoResult<fs::path> CorruptCopies::Keep(const fs::path& saveFile, platform::ByteView bytes) {
    platform::IoResult<std::vector<fs::path>> copies = List(saveFile);
    if (!copies) return copies.Failure();
    // A file that fails on every boot is kept once, so it never pushes out older, different copies.
    for (const fs::path& copy : copies.Value()) {
        const platform::IoResult<platform::Bytes> held = files_->ReadAllBytes(copy);
        if (held && std::ranges::equal(held.Value(), bytes)) return copy;
    }
    platform::IoResult<fs::path> copy = FreshName(saveFile);
    if (!copy) return copy;
    if (platform::IoStatus written = platform::AtomicFile(*files_).Write(copy.Value(), bytes); !written) {
        return written.Failure();
    }
    DropOldest(saveFile, copy.Value());
    return copy;
}

platform::IoResult<fs::path> CorruptCopies::FreshName(const fs::path& saveFile) {
    const std::string stamp = engine::DateTime::UtcNow().TryFormat("yyyyMMdd'T'HHmmss'Z'").value_or("");
    const std::string base = saveFile.string() + "." + stamp;
    // Copies of one second get a counter; "_" sorts after the suffix's ".", so the first copy of a
    // second stays the oldest by name.
    for (int n = 1;; ++n) {
        fs::path name = base + (n == 1 ? "" : "_" + std::to_string(n)) + kSuffix;
        const platform::IoResult<bool> taken = files_->Exists(name);
        if (!taken) return taken.Failure();
        if (!taken.Value()) return name;
    }
}

void CorruptCopies::DropOldest(const fs::path& saveFile, const fs::path& kept) {
    platform::IoResult<std::vector<fs::path>> listed = List(saveFile);
    if (!listed) return;
    std::vector<fs::path>& copies = listed.Value();
    std::erase(copies, kept);
    // Dated names sort oldest first; the new copy counts as one of the kept.
    const std::size_t excess = copies.size() + 1 > kMaxCopies ? copies.size() + 1 - kMaxCopies : 0;
    for (std::size_t i = 0; i < excess; ++i) (void)files_->Delete(copies[i]);
}

platform::IoResult<std::vector<fs::path>> CorruptCopies::List(const fs::path& saveFile) {
    return files_->ListFiles(saveFile.parent_path(), saveFile.filename().string() + ".*" + kSuffix);
}

}  // namespace halvicorn::detail
