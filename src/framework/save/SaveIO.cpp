/*
 * Moves save documents between memory and their files, by way of the optional cipher. A read
 * applies the document's file, or tries to adopt a leftover temporary file when there is none;
 * bytes that do not load cleanly are copied aside, and those that could not be copied wait in
 * unkept_ under the document's path. Both kinds of write go through PrepareWrite first, which
 * refuses to replace such a file until its copy exists. A failed read, write or delete surfaces as
 * SaveIoError, for the asynchronous write through its task.
 */
#include "framework/save/SaveIO.h"

#include <exception>
#include <utility>

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Log.h"
#include "framework/save/detail/CorruptCopies.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/DataPaths.h"
#include "platform/files/IFileSystem.h"

namespace halvicorn {

SaveIO::SaveIO(const SaveConfig& config, platform::IFileSystem& files)
    : files_(&files),
      directory_(config.Directory.empty() ? platform::DataPaths::DataFolder() / "Save"
                                          : std::filesystem::path(config.Directory)),
      extension_(config.Extension),
      prettyPrint_(config.PrettyPrint) {
    if (!config.EncryptionKey.empty()) encrypt_.emplace(config.EncryptionKey);
    // A folder that cannot be made now is tried again by each write, which then fails with the
    // platform's reason; reads of a missing folder simply find no file.
    (void)files_->MakeFolder(directory_);
}

std::filesystem::path SaveIO::DocumentPath(const std::string& key) const {
    // Appended as text, not set as a path extension, so a dot in the key survives: "slot.1" with
    // "save" gives "slot.1.save".
    return directory_ / (key + "." + extension_);
}

void SaveIO::ReadDocument(SaveData& document) {
    const std::filesystem::path path = DocumentPath(document.Key());
    const platform::IoResult<std::optional<platform::Bytes>> read = platform::AtomicFile(*files_).Read(path);
    if (!read) throw SaveIoError(read.Message());
    // An empty buffer is still a value and goes to ApplyFile; only no value at all leads to the
    // temporary file.
    if (read.Value()) ApplyFile(document, path, *read.Value());
    else AdoptLoneTemp(document, path);
}

void SaveIO::AdoptLoneTemp(SaveData& document, const std::filesystem::path& path) {
    const std::filesystem::path temp = platform::AtomicFile::TempPath(path);
    const platform::IoResult<bool> exists = files_->Exists(temp);
    if (!exists) throw SaveIoError(exists.Message());
    if (!exists.Value()) return;
    platform::IoResult<platform::Bytes> read = files_->ReadAllBytes(temp);
    if (!read) throw SaveIoError(read.Message());
    platform::Bytes bytes = std::move(read).Value();
    // A trial parse whose result is dropped: the temporary file may take the document's name only
    // once its text, deciphered if need be, has proved to be a JSON object.
    try {
        (void)SaveData::ParseDocument(FileText(bytes));
    } catch (const std::exception& e) {
        // A write torn by a crash, or damage; either way it may be all that is left of the player.
        engine::Log::Warning("[Halvicorn.Save] The lone temporary file '" + temp.string() + "' of " + document.Key() +
                             " is no complete document: " + e.what());
        // Filed under the document's path, not the temporary one, because PrepareWrite looks it up
        // there. The document keeps its present values and the load returns normally.
        if (!bytes.empty()) KeepAside(path, {temp, std::move(bytes)});
        return;
    }
    if (const platform::IoStatus moved = files_->Move(temp, path); !moved) {
        // The next write would overwrite the temporary file.
        KeepAside(path, {temp, bytes});
        throw SaveIoError(moved.Message());
    }
    engine::Log::Warning("[Halvicorn.Save] Adopted the lone temporary file '" + temp.string() + "' as the file of " +
                         document.Key() + ".");
    ApplyFile(document, path, bytes);
}

void SaveIO::ApplyFile(SaveData& document, const std::filesystem::path& path, const platform::Bytes& bytes) {
    SaveApplyResult result;
    try {
        result = document.ApplyJson(FileText(bytes));
    } catch (...) {
        // Reached when deciphering or parsing fails, before a field has changed; the bytes are
        // kept and the caller still gets the error.
        KeepAside(path, {path, bytes});
        throw;
    }
    if (result == SaveApplyResult::Blank) {
        engine::Log::Warning("[Halvicorn.Save] The file '" + path.string() + "' of " + document.Key() + " is empty.");
    } else if (result == SaveApplyResult::NoKnownField) {
        engine::Log::Warning("[Halvicorn.Save] The file '" + path.string() + "' holds none of the fields of " +
                             document.Key() + ".");
    }
    // Even a blank result is kept if the file has bytes: with a cipher, a 5-byte file deciphers to
    // empty text, yet its 5 bytes are copied aside. A partly applied document (FieldFailed) is
    // kept too, since the next write would replace the property that failed to load.
    if (result != SaveApplyResult::Applied && !bytes.empty()) KeepAside(path, {path, bytes});
}

void SaveIO::KeepAside(const std::filesystem::path& path, Unkept unkept) {
    const platform::IoResult<std::filesystem::path> copy = detail::CorruptCopies(*files_).Keep(path, unkept.bytes);
    if (copy) {
        engine::Log::Warning("[Halvicorn.Save] The file '" + unkept.source.string() +
                             "' did not load cleanly; its bytes are kept in '" + copy.Value().string() + "'.");
        unkept_.erase(path);
        return;
    }
    engine::Log::Error("[Halvicorn.Save] The file '" + unkept.source.string() +
                       "' did not load cleanly and no copy of it could be kept, so it is not replaced: " +
                       copy.Message());
    unkept_.insert_or_assign(path, std::move(unkept));
}

std::filesystem::path SaveIO::PrepareWrite(const std::string& key) {
    // Made here as well as at construction: the cause of a missing folder is mkdir's, not the
    // "no such file" of the write that would follow.
    if (const platform::IoStatus made = files_->MakeFolder(directory_); !made) throw SaveIoError(made.Message());
    std::filesystem::path path = DocumentPath(key);
    const auto waiting = unkept_.find(path);
    if (waiting == unkept_.end()) return path;
    // A copy, because KeepAside erases or replaces the map entry that `waiting` points at, and the
    // message below still needs the source.
    const Unkept unkept = waiting->second;
    KeepAside(path, unkept);
    // KeepAside returns nothing; an entry still present means this new attempt failed as well.
    if (unkept_.contains(path)) {
        throw SaveIoError("The file '" + unkept.source.string() +
                          "' did not load cleanly and is not replaced before a copy of it is kept.");
    }
    return path;
}

void SaveIO::WriteDocument(SaveData& document) {
    const std::filesystem::path path = PrepareWrite(document.Key());
    const platform::IoStatus written = platform::AtomicFile(*files_).Write(path, FileBytes(document));
    if (!written) throw SaveIoError(written.Message());
}

engine::Task<void> SaveIO::WriteDocumentAsync(SaveData& document) {
    // Not a coroutine: an error from here or from FileBytes is thrown straight to the caller,
    // while a failed write arrives through the task. The document is turned into bytes before the
    // write starts, so later changes are not in this file.
    const std::filesystem::path path = PrepareWrite(document.Key());
    engine::TaskCompletionSource<void> done;
    engine::Task<void> task = done.GetTask();
    platform::AtomicFile(*files_).WriteAsync(
        path, FileBytes(document), [done](const platform::IoStatus& status) mutable {
            if (status) done.SetResult();
            else done.SetException(std::make_exception_ptr(SaveIoError(status.Message())));
        });
    return task;
}

void SaveIO::DeleteDocument(const std::string& key) const {
    const std::filesystem::path path = DocumentPath(key);
    // The rollback copy goes first: should the document file then stay, nothing has changed.
    for (const std::filesystem::path& file : {platform::AtomicFile::RollbackPath(path), path}) {
        const platform::IoStatus deleted = files_->Delete(file);
        if (!deleted) throw SaveIoError(deleted.Message());
    }
}

std::string SaveIO::FileText(platform::ByteView bytes) const {
    return encrypt_ ? encrypt_->Decrypt(bytes) : platform::ToText(bytes);
}

platform::Bytes SaveIO::FileBytes(SaveData& document) const {
    const std::string text = document.SerializeDocument(prettyPrint_);
    if (encrypt_) return encrypt_->Encrypt(text);
    // The view points into `text`, which ends with this function, so the bytes are copied out.
    const platform::ByteView utf8 = platform::AsBytes(text);
    return {utf8.begin(), utf8.end()};
}

}  // namespace halvicorn
