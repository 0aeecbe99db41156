/*
 * Answers from a process-wide cache, which the first call fills from the stored file or, when that
 * yields no well-formed identifier, with a newly made one. Reading goes through AtomicFile, so a
 * file left mid-swap by a crash is put back before the lookup.
 */
#include "platform/device/DeviceInfo.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/DataPaths.h"
#include "platform/files/PosixFileSystem.h"

namespace platform {
namespace {

std::optional<std::string>& Cached() {
    static std::optional<std::string> id;
    return id;
}

// Accepts exactly what SecureRandom::NewId produces. A trailing newline makes 33 characters and
// fails, as do upper-case digits.
bool IsIdentifier(const std::string& text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(),
                                            [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The stored identifier; none when there is none or it is damaged.
std::optional<std::string> ReadStored(AtomicFile& file) {
    const IoResult<std::optional<Bytes>> read = file.Read(DeviceInfo::FilePath());
    if (!read) {
        engine::Log::Warning("[Platform.Device] " + read.Message());
        return std::nullopt;
    }
    // The outer result tells whether reading worked, the inner optional whether there was a file;
    // a missing file is normal on a first run and is not logged.
    if (!read.Value()) return std::nullopt;
    std::string text = ToText(*read.Value());
    if (!IsIdentifier(text)) return std::nullopt;
    return text;
}

std::string MakeAndStore(PosixFileSystem& files, AtomicFile& file) {
    std::string id = SecureRandom::NewId();
    // The folder comes first because AtomicFile creates its temporary file inside it; when that
    // fails, the write is skipped and the folder's error is the one logged.
    IoStatus written = files.MakeFolder(DataPaths::DataFolder());
    if (written) written = file.Write(DeviceInfo::FilePath(), AsBytes(id));
    if (!written) engine::Log::Warning("[Platform.Device] " + written.Message());
    return id;
}

ENGINE_REGISTER_STATICS(Platform, &DeviceInfo::ResetStatics);

}  // namespace

std::string DeviceInfo::UniqueIdentifier() {
    std::optional<std::string>& cached = Cached();
    if (!cached) {
        PosixFileSystem files;
        AtomicFile file(files);
        cached = ReadStored(file);
        if (!cached) cached = MakeAndStore(files, file);
    }
    return *cached;
}

std::filesystem::path DeviceInfo::FilePath() { return DataPaths::DataFolder() / "DeviceId.txt"; }

void DeviceInfo::ResetStatics() { Cached().reset(); }

}  // namespace platform
