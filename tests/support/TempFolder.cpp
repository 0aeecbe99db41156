/*
 * Ties a uniquely named folder on disk to the lifetime of an object.
 */
#include "support/TempFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace testing_support {

TempFolder::TempFolder() {
    // mkdtemp replaces the X's in place, so pattern then holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "quorbit-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("Cannot create a temporary folder");
    path_ = pattern;
}

// The error code overload keeps a failed removal from throwing out of the destructor.
TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace testing_support
