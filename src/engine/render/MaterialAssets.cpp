/*
 * Loads materials, shaders and textures by resource path, each kind through its own process-wide
 * cache. Loading a material parses its JSON and then goes through the shader and texture loads, so
 * materials naming the same path share those objects. A shader's name is looked up among the
 * registered shaders before a new one is registered, and a search by name falls back to an index
 * built from the shader assets. ResetStatics drops the caches and the index together.
 */
#include "engine/render/MaterialAssets.h"

#include <map>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/json/JsonText.h"
#include "engine/math/MathJson.h"
#include "engine/resources/Resources.h"

namespace engine::MaterialAssets {
namespace {

// The transparent comparison lets a string_view be looked up without building a string first.
template <typename T>
using PathCache = std::map<std::string, std::shared_ptr<T>, std::less<>>;

PathCache<Material>& Materials() {
    static PathCache<Material> materials;
    return materials;
}

PathCache<const Shader>& Shaders() {
    static PathCache<const Shader> shaders;
    return shaders;
}

// The resource path of each shader asset by the name it bears, the first one winning; built at the first miss.
std::optional<std::map<std::string, std::string, std::less<>>>& ShaderPathsByName() {
    static std::optional<std::map<std::string, std::string, std::less<>>> paths;
    return paths;
}

PathCache<const Texture>& Textures() {
    static PathCache<const Texture> textures;
    return textures;
}

// The cached answer for the path, else the loaded one, cached whether found or not.
template <typename T, typename Load>
std::shared_ptr<T> Cached(PathCache<T>& cache, std::string_view path, Load load) {
    // A stored null counts as an answer too, so a path that failed is not read again until
    // ResetStatics.
    if (const auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<T> loaded = load();
    // The key is copied because the path is only a view of the caller's text.
    cache.emplace(std::string(path), loaded);
    return loaded;
}

// The part after the last slash: "VFX/Smoke" gives "Smoke", and a path without a slash is returned
// whole.
std::string FileName(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::shared_ptr<const Shader> ReadShader(const nlohmann::json& json) {
    const std::string name = json.value("name", std::string());
    if (name.empty()) return nullptr;
    // A shader already registered wins, and the properties listed in this JSON are then ignored.
    if (auto registered = Shader::Find(name)) return registered;
    std::vector<std::string> properties;
    if (const auto list = json.find("properties"); list != json.end() && list->is_array())
        for (const auto& property : *list)
            if (property.is_string()) properties.push_back(property.get<std::string>());
    return Shader::Register(name, std::move(properties));
}

// Visits the members of the object under the key; a missing key or a value of another kind visits
// nothing.
template <typename Visit>
void ForEachMember(const nlohmann::json& json, std::string_view key, Visit visit) {
    const auto members = json.find(key);
    if (members == json.end() || !members->is_object()) return;
    for (const auto& [name, value] : members->items()) visit(name, value);
}

std::shared_ptr<Material> ReadMaterial(std::string_view path, const nlohmann::json& json) {
    std::shared_ptr<const Shader> shader;
    // An absent or empty shader path is accepted silently; only a path that fails to load is
    // logged.
    if (const std::string shaderPath = json.value("shader", std::string()); !shaderPath.empty()) {
        shader = LoadShader(shaderPath);
        if (!shader)
            Log::Warning("[MaterialAssets] Material '" + std::string(path) + "' names a missing shader '" + shaderPath +
                         "'.");
    }
    auto material = std::make_shared<Material>(std::move(shader), FileName(path));
    ForEachMember(json, "colors", [&](const std::string& name, const nlohmann::json&) {
        // ReadColor takes the enclosing object and a member name, so the colours object is passed
        // again instead of the visited value.
        material->SetColor(name, MathJson::ReadColor(json.at("colors"), name, Color::White()));
    });
    ForEachMember(json, "floats", [&](const std::string& name, const nlohmann::json& value) {
        if (value.is_number()) material->SetFloat(name, value.get<float>());
    });
    ForEachMember(json, "textures", [&](const std::string& name, const nlohmann::json& value) {
        if (value.is_string()) material->SetTexture(name, LoadTexture(value.get<std::string>()));
    });
    if (const auto keywords = json.find("keywords"); keywords != json.end() && keywords->is_array())
        for (const auto& keyword : *keywords)
            if (keyword.is_string()) material->EnableKeyword(keyword.get<std::string>());
    // The new material's own values are the defaults, so absent members leave them as constructed.
    material->renderQueue = json.value("renderQueue", material->renderQueue);
    material->enableInstancing = json.value("enableInstancing", material->enableInstancing);
    return material;
}

// The JSON object at the path; none when missing, or not a JSON object (logged).
std::optional<nlohmann::json> LoadObject(std::string_view path) {
    const auto asset = Resources::LoadText(path);
    if (!asset) return std::nullopt;
    auto json = TryParseJsonText<nlohmann::json>(asset->text);
    if (!json || !json->is_object()) {
        Log::Warning("[MaterialAssets] Not a JSON object: '" + std::string(path) + "'.");
        return std::nullopt;
    }
    return json;
}

}  // namespace

std::shared_ptr<Material> LoadMaterial(std::string_view path) {
    return Cached(Materials(), path, [&]() -> std::shared_ptr<Material> {
        const auto json = LoadObject(path);
        return json ? ReadMaterial(path, *json) : nullptr;
    });
}

std::shared_ptr<const Shader> LoadShader(std::string_view path) {
    return Cached(Shaders(), path, [&]() -> std::shared_ptr<const Shader> {
        const auto json = LoadObject(path);
        return json ? ReadShader(*json) : nullptr;
    });
}

std::shared_ptr<const Shader> FindShader(std::string_view name) {
    if (auto registered = Shader::Find(name)) return registered;
    auto& paths = ShaderPathsByName();
    // The optional tells "not looked through yet" from "looked through, nothing found", so an
    // empty result does not repeat the scan.
    if (!paths) {
        paths.emplace();
        for (const TextAsset& asset : Resources::LoadAllText("Shaders"))
            if (const auto json = TryParseJsonText<nlohmann::json>(asset.text); json && json->is_object())
                if (const auto named = json->find("name"); named != json->end() && named->is_string())
                    paths->emplace(named->get<std::string>(), asset.path);
    }
    const auto path = paths->find(name);
    // Going through LoadShader puts the shader in the path cache as well, so both ways of asking
    // share one object.
    return path == paths->end() ? nullptr : LoadShader(path->second);
}

TextureHandle LoadTexture(std::string_view path) {
    // No file is read or checked here: the handle only records the name and the path.
    return Cached(Textures(), path, [&] { return std::make_shared<const Texture>(FileName(path), std::string(path)); });
}

// Objects still held elsewhere outlive this through their shared pointers, but the next load of
// the same path makes a new material or texture.
void ResetStatics() {
    Materials().clear();
    Shaders().clear();
    Textures().clear();
    ShaderPathsByName().reset();
}

ENGINE_REGISTER_STATICS(Engine, &ResetStatics);

}  // namespace engine::MaterialAssets
