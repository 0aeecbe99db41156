#pragma once
// The save files: one per document, "<key>.<extension>" in the save folder, replaced atomically with
// a verified copy (platform::AtomicFile) and optionally enciphered (SaveEncrypt). A file that does
// not load cleanly is kept as a dated ".corrupt" copy beside it before anything replaces it. Errors
// are thrown as SaveIoError (or the document's own format errors) for the save system to log.

#include <filesystem>
#include <map>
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

    // Applies the document's file to it; a missing file changes nothing, unless a lone ".tmp" file
    // beside it holds one JSON object: that one is adopted as the document's file (logged). A file
    // that fails to load (whole or in one field), is blank or names none of the document's fields is
    // logged, and its bytes are kept as a dated ".corrupt" copy beside it (so is a lone ".tmp" file
    // that is no document). Throws when the file cannot be read or deciphered or is not one JSON
    // object (the document is then unchanged).
    void ReadDocument(SaveData& document);
    // Replaces the document's file with its current JSON. Throws when any step fails; the previous
    // file is then still in place. The folder is made first, so a folder that cannot be made fails
    // with its own cause; a file that a read could not copy aside is copied first or not replaced.
    void WriteDocument(SaveData& document);
    // As WriteDocument, with the document serialised now and the file written, flushed and verified
    // on the file worker; the task completes (or faults with SaveIoError) on the main thread.
    engine::Task<void> WriteDocumentAsync(SaveData& document);
    // Deletes the key's document file and its ".rollback" copy when they exist, since a read would
    // put a lone rollback copy back in place; a ".tmp" file is left alone. Throws when a file cannot
    // be deleted.
    void DeleteDocument(const std::string& key) const;

private:
    // Bytes that did not load cleanly and have no copy yet, with the file they came from.
    struct Unkept {
        std::filesystem::path source;
        platform::Bytes bytes;
    };

    // The document's JSON as the file holds it: UTF-8, or enciphered.
    platform::Bytes FileBytes(SaveData& document) const;
    // The text of the file's bytes: deciphered, or as UTF-8.
    std::string FileText(platform::ByteView bytes) const;
    // With no document file: adopts a lone temporary file that holds a document, or keeps it aside.
    void AdoptLoneTemp(SaveData& document, const std::filesystem::path& path);
    // Applies the bytes of the document's file, keeping them aside unless they load cleanly.
    void ApplyFile(SaveData& document, const std::filesystem::path& path, const platform::Bytes& bytes);
    // Copies the bytes of source beside the document file at path, logged; when that fails, a write
    // of path must copy them first.
    void KeepAside(const std::filesystem::path& path, Unkept unkept);
    // The document file of the key, once its folder exists and no bytes wait to be kept aside.
    std::filesystem::path PrepareWrite(const std::string& key);

    platform::IFileSystem* files_;
    std::filesystem::path directory_;
    std::string extension_;
    bool prettyPrint_;
    std::optional<SaveEncrypt> encrypt_;
    std::map<std::filesystem::path, Unkept> unkept_;
};

}  // namespace halvicorn
