#pragma once
// Assets by resource path under the assets folder. A path names an asset without its file
// extension ("Data/Weapon" is assets/Data/Weapon.csv). A miss reads as none; nothing throws.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct TextAsset {
    std::string name;  // file name without extension
    std::string path;  // resource path without extension
    std::string text;
};

class Resources {
public:
    // The assets folder; the app sets it at start, tests point it at their fixtures.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // A text asset (.txt, .csv or .json); none when no such file exists.
    static std::optional<TextAsset> LoadText(std::string_view path);
    // A JSON configuration asset; none when missing or not valid JSON (the latter is logged).
    static std::optional<nlohmann::ordered_json> LoadJson(std::string_view path);
    // Every text asset under the folder and its sub-folders, ordered by resource path.
    static std::vector<TextAsset> LoadAllText(std::string_view folder);
    // The resource paths of the files under the folder and its sub-folders that have one of the
    // extensions, each path once, in resource-path order; empty for a missing or unsafe folder.
    static std::vector<std::string> ListPaths(std::string_view folder, std::span<const std::string_view> extensions);
    // True when a text asset exists at the path.
    static bool Exists(std::string_view path);
    // The file of the asset at the path with the first of the extensions (".wav") that exists; none
    // for a miss or a path that would leave the folder.
    static std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                         std::span<const std::string_view> extensions);

    static void ResetStatics();
};

}  // namespace engine
