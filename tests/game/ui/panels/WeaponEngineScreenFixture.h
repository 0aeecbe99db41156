#pragma once
// The weapon and engine screens as they ship: their templates and the slot and cell templates copied into the
// assets folder beside the interface root, and owned items written straight into the player document. A drop table row names its items by id; -1 for
// "no target".

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/save/PlayerData.h"
#include "core/save/ProcessPlayerData.h"
#include "game/ui/panels/EquipmentScreenFixture.h"
#include "progression/ItemText.h"
#include "progression/Weapon.h"
#include "progression/Weapons.h"
#include "ui/drag/DragMergeTarget.h"

namespace testing_support {

class WeaponEngineScreenFixture : public EquipmentScreenFixture {
protected:
    struct Owned {
        std::int32_t id;
        quorbit::WeaponGrade grade;
        std::int32_t cell;  // -1: equipped
    };
    struct DropCase {
        const char* name;
        std::vector<Owned> items;
        std::vector<std::string> equipped;
        std::int32_t dragged;
        std::optional<quorbit::DragMergeTarget> target;
        const char* expected;
    };

    void SetUp() override {
        EquipmentScreenFixture::SetUp();
        ShipAssets(assets_, {"Prefabs/UI/Panel/UI_Panel_Weapon.json", "Prefabs/UI/Panel/UI_Panel_Engine.json",
                             "Prefabs/UI/Panel/UI_Panel_EngineDex.json", "Prefabs/UI/Component/UI_DexCell.json",
                             "Prefabs/UI/Component/UI_Button_WeaponSlot.json",
                             "Prefabs/UI/Component/UI_Button_EngineSlot.json"});
        SetDrawConfig(R"({"_weapon":{"_starCost":40},"_engine":{"_engineCoinCost":30,"_starCost":50}})");
    }

    // A shipped template's text, by its resource path.
    static std::string ShippedText(const std::string& path) {
        std::ifstream in(std::filesystem::path(QUORBIT_ASSETS_DIR) / (path + ".json"));
        return std::string(std::istreambuf_iterator<char>(in), {});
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

    // "slots a b … | cells i:idG …": the ids of the equipped items given, then the occupied cells of the layout.
    template <typename Model, typename Items>
    static std::string Summary(const Items& equipped) {
        std::string text = "slots";
        for (const auto& item : equipped) text += " " + std::to_string(item.Id);
        text += " | cells";
        const auto cells = Model::InventorySlots(16);
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i].Id != 0)
                text += " " + std::to_string(i) + ":" + std::to_string(cells[i].Id) +
                        quorbit::Weapon::GradeName(cells[i].Grade);
        return text;
    }

    static engine::GameObject& Named(const std::string& name) {
        engine::GameObject* found = UiDriver::Require("@UIRoot").FindDescendant(name);
        if (!found) throw std::runtime_error("no " + name);
        return *found;
    }
    static engine::GameObject& CellAt(int index) {
        return Named(std::string("UI_DexCell_") + (index < 10 ? "0" : "") + std::to_string(index));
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
