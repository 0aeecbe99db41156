/*
 * Chooses skin and face pictures for a skin row and orders rows for display. A row is first
 * reduced to a number, from its own column or else its name, and that number picks the sprite,
 * with picture 1 as the last resort. A null row is accepted throughout.
 */
#include "ui/equipment/UISkinVisualResolver.h"

#include <optional>
#include <string>

#include "core/data/rows/SkinRow.h"
#include "core/numbers/NumberText.h"
#include "core/resources/ResourceManager.h"
#include "core/resources/SpriteLoader.h"

namespace quorbit {
namespace {

int IndexOf(const SkinRow* row, int column, int fallback) {
    if (!row) return fallback;
    // A positive column wins. With column 0 and the name "7" the result is 7; a name that is not a
    // number gives the fallback.
    if (column > 0) return column;
    return NumberText::ParseInt32(row->Name).value_or(fallback);
}

// The numbered picture of that kind, else number 1's (also for a number that is not positive).
engine::SpriteHandle CharacterSprite(const char* kind, int index) {
    const std::string stem = std::string(UISkinVisualResolver::CharacterFolder) + "/" + kind + "_";
    if (index > 0)
        if (auto sprite = ResourceManager::GetShared<engine::Sprite>(stem + std::to_string(index))) return sprite;
    // Can still be empty if picture 1 does not load either, so callers must handle an empty
    // handle.
    return ResourceManager::GetShared<engine::Sprite>(stem + "1");
}

}  // namespace

// The fallback of 0 tells callers there is no index, yet SkinSprite still shows picture 1 for it.
int UISkinVisualResolver::VisualIndex(const SkinRow* row) { return IndexOf(row, row ? row->CatIndex : 0, 0); }

int UISkinVisualResolver::FaceIndex(const SkinRow* row) { return IndexOf(row, row ? row->FaceIndex : 0, 1); }

engine::SpriteHandle UISkinVisualResolver::SkinSprite(const SkinRow* row) {
    return CharacterSprite("Skin", VisualIndex(row));
}

engine::SpriteHandle UISkinVisualResolver::FaceSprite(const SkinRow* row) {
    return CharacterSprite("Face", FaceIndex(row));
}

int UISkinVisualResolver::CompareRows(const SkinRow* left, const SkinRow* right) {
    const std::string leftName = left ? left->Name : std::string();
    const std::string rightName = right ? right->Name : std::string();
    const std::optional<int> leftNumber = NumberText::ParseInt32(leftName);
    const std::optional<int> rightNumber = NumberText::ParseInt32(rightName);
    // Comparing as numbers puts "2" before "10", which text order would reverse. Numeric names
    // come before all others, and those others compare as plain text.
    if (leftNumber && rightNumber) return *leftNumber < *rightNumber ? -1 : *leftNumber > *rightNumber ? 1 : 0;
    if (leftNumber) return -1;
    if (rightNumber) return 1;
    const int order = leftName.compare(rightName);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

}  // namespace quorbit
