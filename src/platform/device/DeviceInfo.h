#pragma once
// The device's own identifiers, as the engine reports them. Main thread only.

#include <filesystem>
#include <string>

namespace platform {

class DeviceInfo {
public:
    // The device's unique identifier: 32 lower-case hexadecimal digits, made once and kept in
    // "DeviceId.txt" in the data folder, so it stays the same across runs. When the file cannot be
    // written (logged), the identifier made holds for this process only.
    static std::string UniqueIdentifier();
    static std::filesystem::path FilePath();

    // Forgets the identifier read; the next call reads the file again.
    static void ResetStatics();
};

}  // namespace platform
