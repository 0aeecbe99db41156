#include "platform/files/AtomicFile.h"

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/core/MainThread.h"
#include "engine/core/Statics.h"
#include "platform/files/FileWorker.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Paths with an asynchronous write in flight; touched on the main thread only.
std::set<fs::path>& InFlight() {
    static std::set<fs::path> paths;
    return paths;
}

fs::path WithSuffix(const fs::path& path, const char* suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

IoStatus Verify(const fs::path& path, ByteView actual, ByteView expected) {
    const std::string prefix = "Save verification failed for '" + path.string() + "': ";
    if (actual.size() != expected.size()) return IoError{prefix + "byte length mismatch."};
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (actual[i] != expected[i]) return IoError{prefix + "byte mismatch at " + std::to_string(i) + "."};
    }
    return {};
}

IoError Refused(const fs::path& path) { return {"A write of '" + path.string() + "' is already in progress."}; }

}  // namespace

fs::path AtomicFile::TempPath(const fs::path& path) { return WithSuffix(path, ".tmp"); }

fs::path AtomicFile::RollbackPath(const fs::path& path) { return WithSuffix(path, ".rollback"); }

IoStatus AtomicFile::Recover(const fs::path& path) {
    IoResult<bool> exists = files_->Exists(path);
    if (!exists) return exists.Failure();
    if (!exists.Value()) {
        const fs::path rollback = RollbackPath(path);
        const IoResult<bool> hasRollback = files_->Exists(rollback);
        if (!hasRollback) return hasRollback.Failure();
        // Without a file or rollback copy the temporary file may be the only copy left, so it is
        // kept for recovery tools.
        if (!hasRollback.Value()) return {};
        if (IoStatus restored = files_->Move(rollback, path); !restored) return restored;
    }
    // The file is the one of record; a temporary one beside it is an unfinished write. A write in
    // flight owns its temporary file, and a leftover that cannot be deleted is overwritten later.
    if (!InFlight().contains(path)) (void)files_->Delete(TempPath(path));
    return {};
}

IoResult<std::optional<Bytes>> AtomicFile::Read(const fs::path& path) {
    if (IoStatus recovered = Recover(path); !recovered) return recovered.Failure();
    const IoResult<bool> exists = files_->Exists(path);
    if (!exists) return exists.Failure();
    if (!exists.Value()) return std::optional<Bytes>();
    IoResult<Bytes> bytes = files_->ReadAllBytes(path);
    if (!bytes) return bytes.Failure();
    return std::optional<Bytes>(std::move(bytes).Value());
}

IoStatus AtomicFile::Write(const fs::path& path, ByteView bytes) {
    if (InFlight().contains(path)) return Refused(path);
    if (IoStatus recovered = Recover(path); !recovered) return recovered;
    if (IoStatus written = WriteVerifiedTemp(path, bytes); !written) return written;
    return Swap(path);
}

void AtomicFile::WriteAsync(const fs::path& path, Bytes bytes, IoCallback onComplete) {
    IoStatus ready = InFlight().contains(path) ? IoStatus(Refused(path)) : Recover(path);
    if (!ready) {
        engine::MainThread::Post([ready = std::move(ready), onComplete = std::move(onComplete)] { onComplete(ready); });
        return;
    }
    InFlight().insert(path);
    auto written = std::make_shared<IoStatus>();
    FileWorker::Run([self = *this, path, bytes = std::move(bytes), written]() mutable {
        *written = self.WriteVerifiedTemp(path, bytes);
    },
        [self = *this, path, written, onComplete = std::move(onComplete)]() mutable {
            InFlight().erase(path);
            const IoStatus status = *written ? self.Swap(path) : *written;
            onComplete(status);
        });
}

IoStatus AtomicFile::WriteVerifiedTemp(const fs::path& path, ByteView bytes) {
    const fs::path temp = TempPath(path);
    IoStatus status = files_->WriteAndFlush(temp, bytes);
    if (status) {
        const IoResult<Bytes> readBack = files_->ReadAllBytes(temp);
        status = readBack ? Verify(path, readBack.Value(), bytes) : IoStatus(readBack.Failure());
    }
    // A bad temporary file must not pass for a recovery candidate.
    if (!status) (void)files_->Delete(temp);
    return status;
}

IoStatus AtomicFile::Swap(const fs::path& path) {
    IoStatus status = MoveIntoPlace(path);
    // Whichever step failed, a verified temporary file left behind must not pass for the only copy.
    if (!status) (void)files_->Delete(TempPath(path));
    return status;
}

IoStatus AtomicFile::MoveIntoPlace(const fs::path& path) {
    const fs::path temp = TempPath(path);
    const fs::path folder = path.parent_path();
    const IoResult<bool> exists = files_->Exists(path);
    if (!exists) return exists.Failure();
    if (!exists.Value()) {
        if (IoStatus status = files_->Move(temp, path); !status) return status;
        IoStatus status = files_->SyncFolder(folder);
        // A failed first write leaves no file.
        if (!status) (void)files_->Delete(path);
        return status;
    }

    const fs::path rollback = RollbackPath(path);
    // A rollback copy beside an existing file is stale: the file itself is the one of record.
    if (IoStatus status = files_->Delete(rollback); !status) return status;
    if (IoStatus status = files_->Move(path, rollback); !status) return status;
    IoStatus status = files_->Move(temp, path);
    // The rename is made durable while the rollback copy still holds the old content.
    if (status) status = files_->SyncFolder(folder);
    if (status) status = files_->Delete(rollback);
    if (!status) RollBack(path);
    return status;
}

void AtomicFile::RollBack(const fs::path& path) {
    const IoResult<bool> exists = files_->Exists(path);
    if (!exists) return;
    if (exists.Value() && !files_->Delete(path)) return;
    (void)files_->Move(RollbackPath(path), path);
}

void AtomicFile::ResetStatics() { InFlight().clear(); }

ENGINE_REGISTER_STATICS(Platform, &AtomicFile::ResetStatics);

}  // namespace platform
