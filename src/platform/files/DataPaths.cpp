/*
 * Works out both folders afresh on each call unless an override is set, so a changed environment
 * variable shows up in the next call. The overrides live in one shared state without a lock, where
 * an empty path means "not set".
 */
#include "platform/files/DataPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/Statics.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

struct State {
    fs::path dataFolder;
    fs::path tempFolder;
};

// Built on first use, so it is ready even for callers that run during static initialisation.
State& S() {
    static State state;
    return state;
}

fs::path HomeFolder() {
    // An empty HOME counts as unset; otherwise the data folder would become a relative path.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    // Services started without a login environment still have an account entry.
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return fs::current_path();
}

}  // namespace

fs::path DataPaths::DataFolder() {
    if (!S().dataFolder.empty()) return S().dataFolder;
    // Relative values are to be ignored, as the XDG base-directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "quorbit";
    }
    return HomeFolder() / ".local" / "share" / "quorbit";
}

void DataPaths::SetDataFolder(fs::path folder) { S().dataFolder = std::move(folder); }

fs::path DataPaths::TempFolder() {
    if (!S().tempFolder.empty()) return S().tempFolder;
    std::error_code error;
    // The error-code overload keeps an unusable system setting from throwing; "/tmp" then stands
    // in.
    const fs::path system = fs::temp_directory_path(error);
    return (error ? fs::path("/tmp") : system) / "quorbit";
}

void DataPaths::SetTempFolder(fs::path folder) { S().tempFolder = std::move(folder); }

void DataPaths::ResetStatics() { S() = State{}; }

ENGINE_REGISTER_STATICS(Platform, &DataPaths::ResetStatics);

}  // namespace platform
