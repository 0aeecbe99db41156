#pragma once
// Settings of the save system, handed to Save::Configure.

#include <string>

namespace platform {
class IFileSystem;
}

namespace halvicorn {

struct SaveConfig {
    // Folder of the save files; empty means "Save" inside the persistent data folder.
    std::string Directory;
    // File extension, written after a dot.
    std::string Extension = "save";
    // Passphrase of the file cipher; empty means plain JSON files. Configuration only: never logged.
    std::string EncryptionKey;
    // Indented JSON instead of compact JSON.
    bool PrettyPrint = false;
    // The file system the files go through (tests put a fault-injecting one here); null is the
    // machine's own. Must outlive the save system's use of it.
    platform::IFileSystem* FileSystem = nullptr;
};

}  // namespace halvicorn
