#pragma once
// Fixture of the equipment tests: design tables and configuration assets written into a temporary assets
// folder, and a journal of the events and saves in the order they happen.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/GameData.h"
#include "core/data/LocalGameDataSource.h"
#include "core/resources/ResourceManager.h"
#include "core/save/PlayerData.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/core/Event.h"
#include "framework/save/Save.h"
#include "support/AssetFolder.h"
#include "support/EngineTest.h"
#include "support/ErrorOf.h"

namespace testing_support {

class EquipmentItemsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets_.Use();
        quorbit::GameData::SetSource(std::make_shared<quorbit::LocalGameDataSource>());
        Record(halvicorn::Save::OnBeforeSave(), "save");
    }

    // Registers Row's table from CSV text, replacing an earlier one.
    template <typename Row>
    void SetTable(const std::string& name, const std::string& csv) {
        assets_.Set("Data/" + name, csv);
        quorbit::ResourceManager::ResetSharedCache();
        quorbit::GameData::Load<Row>(name);
    }

    // The configuration asset "Config/GrowthDrawConfig", replacing an earlier one.
    void SetDrawConfig(const std::string& json) {
        assets_.Set("Config/GrowthDrawConfig", json);
        quorbit::ResourceManager::ResetSharedCache();
    }

    // The message of the E that the call throws; empty when it throws none.
    template <typename E>
    static std::string ErrorOf(const std::function<void()>& call) {
        return testing_support::ErrorOf<E>(call);
    }

    // Owned medals of the named rows with the next ids; ids continue after them.
    static void OwnMedals(const std::vector<std::string>& names) {
        quorbit::PlayerData& data = quorbit::ProcessPlayerData();
        for (const std::string& name : names)
            data.OwnedMedals.Add(std::to_string(data.OwnedMedals.Count() + 1) + "|" + name);
        data.MedalNextId.SetValue(static_cast<std::int32_t>(data.OwnedMedals.Count()));
    }

    // Appends the entry to journal_ on every raise.
    template <typename... Args>
    void Record(engine::Event<Args...>& event, std::string entry) {
        event.Add([this, entry](const Args&...) { journal_.push_back(entry); });
    }

    AssetFolder assets_;
    std::vector<std::string> journal_;
};

}  // namespace testing_support
