#pragma once
// Text assets written into a temporary assets folder, read back through the engine's resources.

#include <string>

#include "support/TempFolder.h"

namespace testing_support {

class AssetFolder {
public:
    // Points the engine's resources at this folder; again after every statics reset.
    void Use() const;
    // Writes the asset at a resource path ("Data/Weapon") as a file with the extension (a .txt file
    // unless told), replacing an earlier text.
    void Set(const std::string& path, const std::string& text, const std::string& extension = ".txt") const;
    // The asset's current text; empty when there is none.
    std::string Text(const std::string& path) const;
    void Erase(const std::string& path) const;

private:
    TempFolder folder_;
};

}  // namespace testing_support
