#pragma once
// The weapon and engine screens as they ship: their templates, the slot and cell templates and the interface
// root copied into the assets folder, the interface and currency managers of the currency buttons' fixture,
// and owned items written straight into the player document. A drop table row names its items by id; -1 for
// "no target".

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/save/PlayerData.h"
#include "core/save/ProcessPlayerData.h"
#include "game/ui/popups/CurrencyButtonsFixture.h"
#include "progression/ItemText.h"
#include "progression/Weapons.h"
#include "ui/drag/DragMergeTarget.h"

namespace testing_support {

class EquipmentScreenFixture : public CurrencyButtonsFixture {
protected:
    void SetUp() override {
        CurrencyButtonsFixture::SetUp();
        for (const char* file :
             {"UI_Root", "Panel/UI_Panel_Weapon", "Panel/UI_Panel_Engine", "Panel/UI_Panel_EngineDex",
              "Component/UI_DexCell", "Component/UI_Button_WeaponSlot", "Component/UI_Button_EngineSlot"})
            Ship(std::string("Prefabs/UI/") + file);
        SetDrawConfig(R"({"_weapon":{"_starCost":40},"_engine":{"_engineCoinCost":30,"_starCost":50}})");
    }

    // A shipped template at its resource path.
    void Ship(const std::string& path) {
        std::ifstream in(std::filesystem::path(QUORBIT_ASSETS_DIR) / (path + ".json"));
        assets_.Set(path, std::string(std::istreambuf_iterator<char>(in), {}), ".json");
    }

    static quorbit::PlayerData& Data() { return quorbit::ProcessPlayerData(); }
    static void OwnWeapon(std::int32_t id, quorbit::WeaponGrade grade, std::int32_t cell) {
        Data().OwnedWeapons.Add(quorbit::EncodeWeapon({id, grade, quorbit::WeaponType::Projectile}));
        if (cell >= 0) Data().WeaponInventorySlots.Set(std::to_string(id), cell);
        if (Data().WeaponNextId.Value() < id) Data().WeaponNextId.SetValue(id);
    }
    static void OwnEngine(std::int32_t id, quorbit::WeaponGrade grade, std::int32_t cell) {
        Data().OwnedEngines.Add(std::to_string(id) + "|" + std::to_string(static_cast<int>(grade)) + "|0");
        if (cell >= 0) Data().EngineInventorySlots.Set(std::to_string(id), cell);
        if (Data().EngineNextId.Value() < id) Data().EngineNextId.SetValue(id);
    }
    static std::vector<std::string> Texts(const quorbit::PlayerData::TextList& list) {
        std::vector<std::string> texts;
        for (const halvicorn::SaveText& text : list) texts.push_back(text.value_or("<null>"));
        return texts;
    }

    // Ids shown by the cells 0..15 of the inventory layout (0 for empty).
    template <typename Model>
    static std::vector<std::int32_t> Cells() {
        std::vector<std::int32_t> ids;
        for (const auto& item : Model::InventorySlots(16)) ids.push_back(item.Id);
        return ids;
    }

    static std::optional<quorbit::DragMergeTarget> Slot(int index, int itemId = -1) {
        return quorbit::DragMergeTarget{.SlotIndex = index, .ItemId = itemId};
    }
    static std::optional<quorbit::DragMergeTarget> Cell(int index, int itemId = -1) {
        return quorbit::DragMergeTarget{.ItemId = itemId, .CellIndex = index};
    }
    static std::optional<quorbit::DragMergeTarget> ItemOnly(int itemId) {
        return quorbit::DragMergeTarget{.ItemId = itemId};
    }

    // Steps past the opening transition, after which the screen takes input.
    static void Settle() { UiDriver::Seconds(1.0); }
};

}  // namespace testing_support
