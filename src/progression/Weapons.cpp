#include "progression/Weapons.h"

#include <algorithm>
#include <string>

#include "core/data/WeaponGrade.h"
#include "core/data/WeaponType.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/core/Statics.h"

namespace quorbit {

void Weapons::GrantStarter() {
    PlayerData& data = ProcessPlayerData();
    if (data.OwnedWeapons.Count() > 0) return;
    // An equipped id of "0" reads as an empty slot, so ids start at 1.
    const std::int32_t id = std::max(data.WeaponNextId.Value(), 1);
    data.WeaponNextId.SetValue(id + 1);
    data.OwnedWeapons.Add(std::to_string(id) + "|" + std::to_string(static_cast<int>(WeaponGrade::D)) + "|" +
                          std::to_string(static_cast<int>(WeaponType::Projectile)));
    data.EquippedWeapons.Add(std::to_string(id));
    Changed().Raise();
}

engine::Event<>& Weapons::Changed() {
    static engine::Event<> changed;
    return changed;
}

void Weapons::ResetStatics() { Changed().Clear(); }

ENGINE_REGISTER_STATICS(Game, &Weapons::ResetStatics);

}  // namespace quorbit
