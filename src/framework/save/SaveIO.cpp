#include "framework/save/SaveIO.h"

#include <exception>

#include "engine/async/TaskCompletionSource.h"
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
    // A folder that cannot be made fails each write with the platform's reason, which the save
    // system logs; reads of a missing folder simply find no file.
    (void)files_->MakeFolder(directory_);
}

std::filesystem::path SaveIO::DocumentPath(const std::string& key) const {
    return directory_ / (key + "." + extension_);
}

void SaveIO::ReadDocument(SaveData& document) const {
    const platform::IoResult<std::optional<platform::Bytes>> read =
        platform::AtomicFile(*files_).Read(DocumentPath(document.Key()));
    if (!read) throw SaveIoError(read.Message());
    if (!read.Value()) return;
    const platform::Bytes& bytes = *read.Value();
    document.ApplyJson(encrypt_ ? encrypt_->Decrypt(bytes) : platform::ToText(bytes));
}

void SaveIO::WriteDocument(SaveData& document) const {
    const platform::Bytes bytes = FileBytes(document);
    const platform::IoStatus written = platform::AtomicFile(*files_).Write(DocumentPath(document.Key()), bytes);
    if (!written) throw SaveIoError(written.Message());
}

engine::Task<void> SaveIO::WriteDocumentAsync(SaveData& document) const {
    engine::TaskCompletionSource<void> done;
    engine::Task<void> task = done.GetTask();
    platform::AtomicFile(*files_).WriteAsync(
        DocumentPath(document.Key()), FileBytes(document), [done](const platform::IoStatus& status) mutable {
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

platform::Bytes SaveIO::FileBytes(SaveData& document) const {
    const std::string text = document.SerializeDocument(prettyPrint_);
    if (encrypt_) return encrypt_->Encrypt(text);
    const platform::ByteView utf8 = platform::AsBytes(text);
    return {utf8.begin(), utf8.end()};
}

}  // namespace halvicorn
