/*
 * Hashes names and answers lookups through maps that store positions in the public tables. A stale
 * position could point at the wrong entry or past the end, so the maps must be rebuilt before the
 * next lookup after a table changes.
 */
#include "engine/ui/TextSpriteAsset.h"

namespace engine {

std::int32_t TextSpriteAsset::HashName(std::string_view name) {
    // FNV-1a: cheap, and stable across platforms and standard libraries.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // The cast makes bytes above 127 hash alike whether char is signed or not.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

void TextSpriteAsset::UpdateLookupTables() {
    characterByName_.clear();
    glyphByIndex_.clear();
    // try_emplace keeps the first entry, so the earlier of two duplicates wins.
    for (std::size_t i = 0; i < characterTable.size(); ++i) characterByName_.try_emplace(characterTable[i].name, i);
    for (std::size_t i = 0; i < glyphTable.size(); ++i) glyphByIndex_.try_emplace(glyphTable[i].index, i);
}

const TextSpriteCharacter* TextSpriteAsset::CharacterByName(std::string_view characterName) const {
    const auto found = characterByName_.find(std::string(characterName));
    return found != characterByName_.end() ? &characterTable[found->second] : nullptr;
}

const TextSpriteGlyph* TextSpriteAsset::GlyphByIndex(std::uint32_t glyphIndex) const {
    const auto found = glyphByIndex_.find(glyphIndex);
    return found != glyphByIndex_.end() ? &glyphTable[found->second] : nullptr;
}

}  // namespace engine
