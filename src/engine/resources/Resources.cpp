/*
 * Turns resource paths into files under one root folder and reads them as text or JSON. The root
 * is the only shared state and is set before any lookup, since each path is joined to it. Single
 * lookups go through FindFile, which tries the extensions in turn; folder queries go through
 * FilesUnder, which walks the tree, and then turn the files back into resource paths. JSON loading
 * builds on text loading.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/json/JsonText.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// In lookup order: a path with two matching files resolves to the first.
constexpr std::array<std::string_view, 3> kTextExtensions{".txt", ".csv", ".json"};

fs::path& RootPath() {
    static fs::path root;
    return root;
}

// A resource path may not climb out of the assets folder.
bool IsSafePath(std::string_view path) {
    const fs::path p(path);
    if (p.is_absolute()) return false;
    return std::none_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
}

std::optional<fs::path> Resolve(std::string_view path) { return Resources::FindFile(path, kTextExtensions); }

std::string ReadAll(const fs::path& file) {
    // Binary mode keeps the line endings as they are in the file on every platform.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TextAsset MakeAsset(const fs::path& file, std::string path) {
    return {.name = file.stem().string(), .path = std::move(path), .text = ReadAll(file)};
}

// The files under the folder and its sub-folders with one of the extensions, sorted.
std::vector<fs::path> FilesUnder(std::string_view folder, std::span<const std::string_view> extensions) {
    std::vector<fs::path> files;
    // An empty folder name passes and lists the whole root, whereas FindFile refuses an empty
    // path.
    if (!IsSafePath(folder)) return files;
    const fs::path base = RootPath() / fs::path(folder);
    std::error_code error;
    if (!fs::is_directory(base, error)) return files;
    const auto wanted = [&](const fs::path& file) {
        return std::find(extensions.begin(), extensions.end(), file.extension().string()) != extensions.end();
    };
    // A failed step sets the error and ends the walk; the files found so far are still returned.
    for (fs::recursive_directory_iterator it(base, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file() && wanted(it->path())) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

// With the root at assets, assets/Data/Weapon.csv becomes Data/Weapon. Only the last extension
// goes, so a.d.csv becomes a.d, and the slashes are forward on every platform.
std::string ResourcePathOf(const fs::path& file) {
    fs::path relative = fs::relative(file, RootPath());
    relative.replace_extension();
    return relative.generic_string();
}

}  // namespace

void Resources::SetRoot(fs::path root) { RootPath() = std::move(root); }

const fs::path& Resources::Root() { return RootPath(); }

std::optional<TextAsset> Resources::LoadText(std::string_view path) {
    const auto file = Resolve(path);
    if (!file) return std::nullopt;
    return MakeAsset(*file, std::string(path));
}

std::optional<nlohmann::ordered_json> Resources::LoadJson(std::string_view path) {
    // The text lookup picks the file, so x.txt is parsed ahead of x.json when both exist.
    const auto asset = LoadText(path);
    if (!asset) return std::nullopt;
    auto json = TryParseJsonText<nlohmann::ordered_json>(asset->text);
    if (!json) Log::Warning("[Resources] Not valid JSON: '" + std::string(path) + "'.");
    return json;
}

std::vector<TextAsset> Resources::LoadAllText(std::string_view folder) {
    std::vector<TextAsset> assets;
    for (const fs::path& file : FilesUnder(folder, kTextExtensions))
        assets.push_back(MakeAsset(file, ResourcePathOf(file)));
    return assets;
}

std::vector<std::string> Resources::ListPaths(std::string_view folder, std::span<const std::string_view> extensions) {
    std::vector<std::string> paths;
    for (const fs::path& file : FilesUnder(folder, extensions)) paths.push_back(ResourcePathOf(file));
    // Sorted as paths, like the files, so the copies of one asset with other extensions meet.
    std::sort(paths.begin(), paths.end(),
              [](const std::string& a, const std::string& b) { return fs::path(a) < fs::path(b); });
    // unique drops only neighbours: a.csv, a.d.csv and a.txt give a, a.d, a, which the second sort
    // turns into a, a, a.d before one a goes.
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

bool Resources::Exists(std::string_view path) { return Resolve(path).has_value(); }

std::optional<fs::path> Resources::FindFile(std::string_view path, std::span<const std::string_view> extensions) {
    if (path.empty() || !IsSafePath(path)) return std::nullopt;
    for (const std::string_view extension : extensions) {
        // Appending, unlike replace_extension, keeps dots in the name: a.d looks for a.d.txt, not
        // a.txt.
        fs::path file = RootPath() / fs::path(std::string(path) + std::string(extension));
        std::error_code error;
        if (fs::is_regular_file(file, error)) return file;
    }
    return std::nullopt;
}

// Until SetRoot is called again, paths resolve against the working directory.
void Resources::ResetStatics() { RootPath().clear(); }

ENGINE_REGISTER_STATICS(Engine, &Resources::ResetStatics);

}  // namespace engine
