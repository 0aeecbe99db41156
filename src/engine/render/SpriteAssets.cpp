/*
 * Reads sprite sheets and atlases from JSON into immutable, shared Sprite records. LoadFile does
 * the main work: it finds the file, parses it and passes each object in "sprites" to ReadSprite.
 * LoadSheet and LoadAll build on it and flatten a failure into an empty list, while a direct
 * caller can use the optional to tell a failure from a file without sprites. The texture handle is
 * left unset here.
 */
#include "engine/render/SpriteAssets.h"

#include <array>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/json/JsonText.h"
#include "engine/math/MathJson.h"
#include "engine/resources/Resources.h"

namespace engine::SpriteAssets {
namespace {

Rect ReadRect(const nlohmann::json& record) {
    const auto rect = record.find("rect");
    // Anything but four elements gives a default Rect, while a non-number among four only zeroes
    // its own slot: [8, "a", 16, 16] becomes 8, 0, 16, 16.
    if (rect == record.end() || !rect->is_array() || rect->size() != 4) return {};
    std::array<float, 4> values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        if ((*rect)[i].is_number()) values[i] = (*rect)[i].get<float>();
    return {values[0], values[1], values[2], values[3]};
}

std::vector<Vector2> ReadVertices(const nlohmann::json& record) {
    std::vector<Vector2> vertices;
    const auto list = record.find("vertices");
    if (list == record.end() || !list->is_array()) return vertices;
    // Malformed points are dropped one by one, so the outline can come out shorter than the stored
    // list.
    for (const auto& point : *list)
        if (point.is_array() && point.size() == 2 && point[0].is_number() && point[1].is_number())
            vertices.push_back({point[0].get<float>(), point[1].get<float>()});
    return vertices;
}

Sprite ReadSprite(const nlohmann::json& record, std::string_view defaultName, bool packed) {
    Sprite sprite;
    const auto name = record.find("name");
    sprite.name = name != record.end() && name->is_string() ? name->get<std::string>() : std::string(defaultName);
    sprite.rect = ReadRect(record);
    // The member's initial value is passed as the default, so a record without a pivot keeps the
    // centre, 0.5 by 0.5.
    sprite.pivot = MathJson::ReadVector2(record, "pivot", sprite.pivot);
    sprite.border = MathJson::ReadVector4(record, "border", sprite.border);
    const auto ppu = record.find("pixelsPerUnit");
    if (ppu != record.end() && ppu->is_number()) sprite.pixelsPerUnit = ppu->get<float>();
    sprite.vertices = ReadVertices(record);
    sprite.packed = packed;
    return sprite;
}

}  // namespace

std::optional<std::vector<SpriteHandle>> LoadFile(std::string_view path, std::string_view extension) {
    const std::array<std::string_view, 1> extensions{extension};
    const auto file = Resources::FindFile(path, extensions);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const auto document = TryParseJsonText<nlohmann::json>(text.str());
    if (!document) {
        Log::Warning("[SpriteAssets] Not valid JSON: '" + std::string(path) + "'.");
        return std::nullopt;
    }
    std::vector<SpriteHandle> sprites;
    // A document that isn't an object gets end() as its iterator, which the next test turns into
    // an empty but successful result.
    const auto list = document->is_object() ? document->find("sprites") : document->end();
    if (list == document->end() || !list->is_array()) return sprites;
    // "Icons/Sword.sprite" gives "Sword"; unnamed slices of one sheet therefore share that name.
    const std::string defaultName = file->stem().string();
    const bool packed = extension == kAtlasExtension;
    for (const auto& record : *list)
        if (record.is_object())
            sprites.push_back(std::make_shared<const Sprite>(ReadSprite(record, defaultName, packed)));
    return sprites;
}

std::vector<SpriteHandle> LoadSheet(std::string_view path) {
    auto sprites = LoadFile(path, kSheetExtension);
    return sprites ? std::move(*sprites) : std::vector<SpriteHandle>{};
}

std::vector<SpriteHandle> LoadAll(std::string_view path) {
    std::vector<SpriteHandle> sprites = LoadSheet(path);
    const std::array<std::string_view, 1> extensions{kSheetExtension};
    // The slices of each sheet stay together, in the order ListPaths gives the sheets.
    for (const std::string& sheet : Resources::ListPaths(path, extensions)) {
        std::vector<SpriteHandle> slices = LoadSheet(sheet);
        sprites.insert(sprites.end(), slices.begin(), slices.end());
    }
    return sprites;
}

}  // namespace engine::SpriteAssets
