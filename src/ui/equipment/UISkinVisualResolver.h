#pragma once
// The cat and face pictures of a skin row, and the order in which skin rows are listed.

#include "engine/render/Sprite.h"

namespace quorbit {

struct SkinRow;

class UISkinVisualResolver {
public:
    UISkinVisualResolver() = delete;

    static constexpr const char* CharacterFolder = "Sprites/Character";

    // The row's CatIndex when positive, else its numeric name, else 0; 0 without a row.
    static int VisualIndex(const SkinRow* row);
    // The row's FaceIndex when positive, else its numeric name, else 1; 1 without a row.
    static int FaceIndex(const SkinRow* row);
    // "Sprites/Character/Skin_<n>", else Skin_1 (also for index 0).
    static engine::SpriteHandle SkinSprite(const SkinRow* row);
    // "Sprites/Character/Face_<n>", else Face_1.
    static engine::SpriteHandle FaceSprite(const SkinRow* row);
    // Below zero when left lists first: numeric names by value and before the others, which go by ordinal
    // order; a missing row has an empty name.
    static int CompareRows(const SkinRow* left, const SkinRow* right);
};

}  // namespace quorbit
