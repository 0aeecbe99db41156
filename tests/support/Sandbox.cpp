#include "support/Sandbox.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/files/DataPaths.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;

struct ProcessSandbox {
    ProcessSandbox() {
        // Read before the environment changes, through the app's own rules.
        userDataFolder = platform::DataPaths::DataFolder();
        std::string pattern = (fs::temp_directory_path() / "quorbit-sandbox-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            // Running on would read and write the user's files.
            std::perror("quorbit test sandbox");
            std::abort();
        }
        root = pattern;
        home = root / "home";
        fs::create_directories(home);
        fs::create_directories(root / "tmp");
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home / ".local" / "share").c_str(), 1);
        ::setenv("TMPDIR", (root / "tmp").c_str(), 1);
    }
    ~ProcessSandbox() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    fs::path userDataFolder;
    fs::path root;
    fs::path home;
};

// First of the executable's statics to be built, so none of the others sees the user's environment;
// and so the last to go.
[[gnu::init_priority(101)]] ProcessSandbox sandbox;

}  // namespace

const fs::path& Sandbox::Home() { return sandbox.home; }

const fs::path& Sandbox::UserDataFolder() { return sandbox.userDataFolder; }

void Sandbox::ClearHome() {
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(sandbox.home, ignored))
        fs::remove_all(entry.path(), ignored);
}

}  // namespace testing_support
