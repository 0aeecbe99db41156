/*
 * Maps the eight columns of a skin and fills in missing picture indexes afterwards.
 */
#include "core/data/rows/SkinRow.h"

#include "core/numbers/NumberText.h"

namespace quorbit {

std::span<const Column<SkinRow>> SkinRow::Schema() {
    static constexpr Column<SkinRow> columns[] = {
        {"Name", &SkinRow::Name},         {"Localize", &SkinRow::Localize},
        {"Cost", &SkinRow::Cost},         {"Damage", &SkinRow::Damage},
        {"CoolDown", &SkinRow::CoolDown}, {"GoldMultiplier", &SkinRow::GoldMultiplier},
        {"CatIndex", &SkinRow::CatIndex}, {"FaceIndex", &SkinRow::FaceIndex},
    };
    return columns;
}

// The cat index must be settled first, since the face index copies it. Name "12" with both at 0
// gives 12 and 12.
void SkinRow::DeriveFields() {
    if (CatIndex <= 0) {
        if (auto number = NumberText::ParseInt32(Name)) CatIndex = *number;
    }
    if (FaceIndex <= 0) FaceIndex = CatIndex;
}

}  // namespace quorbit
