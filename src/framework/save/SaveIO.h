#pragma once
// The save files: one per document, "<key>.<extension>" in the save folder, replaced atomically with
// a verified copy (platform::AtomicFile) and optionally enciphered (SaveEncrypt). Errors are thrown
// as SaveIoError (or the document's own format errors) for the save system to log.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "framework/save/SaveConfig.h"
#include "framework/save/SaveData.h"
#include "framework/save/SaveEncrypt.h"
#include "framework/save/SaveIoError.h"
#include "platform/Bytes.h"

namespace platform {
class IFileSystem;
}

namespace halvicorn {

class SaveIO {
public:
    // Resolves the folder (the configured one, else "Save" in the persistent data folder) and
    // creates it when missing; builds the cipher when a passphrase is set. The file system must
    // outlive this object and its writes in flight.
    SaveIO(const SaveConfig& config, platform::IFileSystem& files);

    // The document file of a key: "<key>.<extension>" in the folder.
    std::filesystem::path DocumentPath(const std::string& key) const;

    // Applies the document's file to it; a missing file changes nothing. Throws when the file cannot
    // be read or deciphered or is not one JSON object (the document is then unchanged).
    void ReadDocument(SaveData& document) const;
    // Replaces the document's file with its current JSON. Throws when any step fails; the previous
    // file is then still in place.
    void WriteDocument(SaveData& document) const;
    // As WriteDocument, with the document serialised now and the file written, flushed and verified
    // on the file worker; the task completes (or faults with SaveIoError) on the main thread.
    engine::Task<void> WriteDocumentAsync(SaveData& document) const;
    // Deletes the key's document file and its ".rollback" copy when they exist, since a read would
    // put a lone rollback copy back in place; a ".tmp" file is left alone. Throws when a file cannot
    // be deleted.
    void DeleteDocument(const std::string& key) const;

private:
    // The document's JSON as the file holds it: UTF-8, or enciphered.
    platform::Bytes FileBytes(SaveData& document) const;

    platform::IFileSystem* files_;
    std::filesystem::path directory_;
    std::string extension_;
    bool prettyPrint_;
    std::optional<SaveEncrypt> encrypt_;
};

}  // namespace halvicorn
