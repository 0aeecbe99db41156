/*
 * Maps resource paths to files under one temporary folder, through a single helper that Set, Text
 * and Erase share. These three go straight to disk; only Use touches the engine, by telling it
 * where to look.
 */
#include "support/AssetFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/resources/Resources.h"

namespace testing_support {
namespace {

// The extension is appended as plain text: "Data/Weapon" becomes Data/Weapon.txt. Text and Erase
// keep the default, so they reach only .txt assets.
std::filesystem::path FileOf(const TempFolder& folder, const std::string& path, const std::string& extension = ".txt") {
    return folder.Path() / (path + extension);
}

}  // namespace

void AssetFolder::Use() const { engine::Resources::SetRoot(folder_.Path()); }

void AssetFolder::Set(const std::string& path, const std::string& text, const std::string& extension) const {
    const std::filesystem::path file = FileOf(folder_, path, extension);
    // An output stream creates no folders, so the parents must exist first.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::string AssetFolder::Text(const std::string& path) const {
    std::ifstream in(FileOf(folder_, path), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void AssetFolder::Erase(const std::string& path) const { std::filesystem::remove(FileOf(folder_, path)); }

}  // namespace testing_support
