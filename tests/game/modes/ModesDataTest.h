#pragma once
// Tests of the modes' design lookups: the stage tuning's defaults and the design tables the modes read,
// each either shipped or written by the test, then loaded.
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/data/GameData.h"
#include "core/data/GameDataRequirements.h"
#include "core/data/LocalGameDataSource.h"
#include "core/resources/ResourceManager.h"
#include "game/stage/StageConfigTest.h"

namespace quorbit {

// The call refuses with a design-data error of exactly that message.
template <typename Call>
void ExpectGameDataError(Call call, const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "no error: " << message;
    } catch (const GameDataError& error) {
        EXPECT_EQ(error.what(), message);
    }
}

class ModesDataTest : public StageConfigTest {
protected:
    void SetUp() override {
        StageConfigTest::SetUp();
        GameData::SetSource(std::make_shared<LocalGameDataSource>());
    }

    // T's table from the CSV text, replacing the one loaded before.
    template <typename T>
    void UseTable(const std::string& name, const std::string& csv) const {
        assets_.Set("Data/" + name, csv);
        ResourceManager::ResetSharedCache();
        GameData::LoadOptional<T>(name);
    }

    // T's table as the game ships it.
    template <typename T>
    void UseShippedTable(const std::string& name) const {
        std::ifstream file(std::string(QUORBIT_ASSETS_DIR) + "/Data/" + name + ".csv");
        UseTable<T>(name, std::string(std::istreambuf_iterator<char>(file), {}));
    }
};

}  // namespace quorbit
