#pragma once
// Player skin; table "Skin". Cost in stars.

#include <span>
#include <string>

#include "core/data/TableRow.h"

namespace quorbit {

struct SkinRow {
    std::string Name;
    std::string Localize;
    int Cost = 0;
    float Damage = 0;
    float CoolDown = 0;
    float GoldMultiplier = 0;
    int CatIndex = 0;
    int FaceIndex = 0;

    std::string Id() const { return Name; }
    static std::span<const Column<SkinRow>> Schema();
    // A numeric name stands in for a missing cat index, and the cat index for a missing face index.
    void DeriveFields();
    bool HasVisual() const { return CatIndex > 0 && FaceIndex > 0; }
};

}  // namespace quorbit
