#pragma once
// Engine design lookups. An engine's type is no column of its row: it comes from the last number in the
// row's Localize text, else in its Name.

#include <array>
#include <string>
#include <string_view>

#include "core/data/EngineType.h"
#include "core/data/WeaponGrade.h"
#include "engine/render/Sprite.h"

namespace quorbit {

struct EngineRow;

class Engine {
public:
    Engine() = delete;

    // The 13 types in order.
    static constexpr std::array Types = EnumValues<EngineType>();

    // The number formed by the last run of decimal digits in the text; 0 without one.
    static int SuffixNumber(std::string_view text);
    // Engine1 for n below 1, Engine13 above 13, else the member numbered n.
    static EngineType TypeFromIndex(int oneBasedIndex);
    // TypeFromIndex of Localize's suffix number, or of Name's when Localize gives none above 0.
    static EngineType TypeOf(const EngineRow& row);

    // The first row of that derived type (and grade); null without a table or a match.
    static const EngineRow* RowOf(EngineType type);
    static const EngineRow* RowOf(WeaponGrade grade, EngineType type);
    static bool HasData(WeaponGrade grade, EngineType type) { return RowOf(grade, type) != nullptr; }
    // The row's value in percent when above 0; else 0, also without a row.
    static float GoldMultiplierOf(WeaponGrade grade, EngineType type);
    static float MoveSpeedOf(WeaponGrade grade, EngineType type);

    // The highest grade of the rows; XXX without rows, the ceiling of merges.
    static WeaponGrade MaxGrade();
    // One of the distinct types the rows of that grade have, chosen uniformly with the shared random
    // generator; one of all 13 when no row has that grade.
    static EngineType RandomTypeForGrade(WeaponGrade grade);
    // The type of the first row of that grade; without one the type numbered grade + 1, limited to the 13.
    static EngineType DefaultTypeForGrade(WeaponGrade grade);

    // "Engine_n" with n the type's number from 1, limited to 1..13.
    static std::string SpriteName(EngineType type);
    // The sprite "Sprites/Engine/" + SpriteName, kept for the run once found; a miss is logged as a
    // warning, gives none and is asked again next time.
    static engine::SpriteHandle SpriteOf(EngineType type);
    // The "Engine" string table's entry for the type's row Localize (else its SpriteName), prefixed
    // "engine_" unless it already is (any case); empty without an entry.
    static std::string Name(EngineType type);

    static void ResetStatics();
};

}  // namespace quorbit
