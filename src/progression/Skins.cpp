#include "progression/Skins.h"

#include "core/data/GameData.h"
#include "core/data/GameDataRequirements.h"
#include "core/data/rows/SkinRow.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/core/Statics.h"
#include "framework/save/Save.h"

namespace quorbit {

void Skins::GrantDefault() {
    const DataTable<SkinRow>* table = GameData::Table<SkinRow>();
    if (!table || table->Count() == 0) throw GameDataError("Missing required Skin table rows.");
    const std::string& name = table->All().front().Name;
    PlayerData& data = ProcessPlayerData();
    if (!data.OwnedSkins.Contains(name)) data.OwnedSkins.Add(name);
    const halvicorn::SaveText& equipped = data.EquippedSkin.Value();
    if (!equipped || equipped->empty()) data.EquippedSkin.SetValue(name);
    Changed().Raise();
    halvicorn::Save::SaveAll();
}

engine::Event<>& Skins::Changed() {
    static engine::Event<> changed;
    return changed;
}

void Skins::ResetStatics() { Changed().Clear(); }

ENGINE_REGISTER_STATICS(Game, &Skins::ResetStatics);

}  // namespace quorbit
