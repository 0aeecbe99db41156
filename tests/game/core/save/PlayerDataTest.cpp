/*
 * Round-trips the player document through JSON text and through its save file. Two fixtures set
 * the standard: the fresh one for the defaults and the filled one for loaded values, both compared
 * as compact text so that key order counts too. The last test goes through the process-wide
 * document, saves it, resets the engine's statics to stand for a new run and loads the file again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/save/PlayerData.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/core/Log.h"
#include "framework/save/Save.h"
#include "platform/files/DataPaths.h"
#include "support/EngineTest.h"

namespace {

using namespace quorbit;
using PlayerDataTest = testing_support::EngineTest;

// The fixtures list every key of the file in its order, with its defaults or with a value of its kind.
std::string CompactFixture(const std::string& name) {
    std::ifstream file(std::string(QUORBIT_FIXTURES_DIR) + "/save/" + name);
    std::stringstream text;
    text << file.rdbuf();
    // Parsing and dumping removes the fixture's layout whitespace, so the result can be compared
    // directly with SerializeDocument(false).
    return halvicorn::SaveJson::parse(text.str()).dump();
}

TEST_F(PlayerDataTest, FreshDocumentWritesEveryKeyInFileOrderWithItsDefault) {
    PlayerData data;
    EXPECT_EQ(data.Key(), "PlayerData");
    EXPECT_EQ(data.SerializeDocument(false), CompactFixture("PlayerData.fresh.json"));
}

TEST_F(PlayerDataTest, EveryFieldLoadsItsKindAndReadsBackIntoANewDocument) {
    engine::LogCapture log;
    const std::string filled = CompactFixture("PlayerData.filled.json");
    PlayerData loaded;
    loaded.ApplyJson(filled);
    // The streamed front() is evaluated only when the check fails, and then the list has at least
    // one message.
    EXPECT_TRUE(log.Messages().empty()) << log.Messages().front();
    EXPECT_EQ(loaded.SerializeDocument(false), filled);
    // Loading is not a change, so a document that was just read doesn't ask to be saved.
    EXPECT_FALSE(loaded.IsDirty());

    PlayerData again;
    // The text written with true must carry the same values back as the compact form does.
    again.ApplyJson(loaded.SerializeDocument(true));
    EXPECT_EQ(again.SerializeDocument(false), filled);
}

TEST_F(PlayerDataTest, MissingKeysKeepTheirDefaults) {
    PlayerData data;
    data.ApplyJson(R"({"Stage":7,"Unknown":1})");
    EXPECT_EQ(data.Stage.Value(), 7);
    // The unknown key is neither an error nor kept: the count stays at the document's own 106
    // fields.
    EXPECT_EQ(data.ToJson().size(), 106u);
    EXPECT_FALSE(data.GoldBig.Value().has_value());
}

}  // namespace

namespace {

TEST_F(PlayerDataTest, TheProcessDocumentSavesToItsFileAndLoadsBackInANewRun) {
    PlayerData& data = ProcessPlayerData();
    data.Stage.SetValue(12);
    // Writes the document to disk, where the test reads it back without going through PlayerData.
    halvicorn::Save::SaveAll();

    std::ifstream file(platform::DataPaths::DataFolder() / "Save" / "PlayerData.save");
    std::stringstream text;
    text << file.rdbuf();
    const auto json = halvicorn::SaveJson::parse(text.str());
    // Every key, in the document's order.
    std::vector<std::string> keys, expected;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    const auto fresh = halvicorn::SaveJson::parse(CompactFixture("PlayerData.fresh.json"));
    for (const auto& [key, value] : fresh.items()) expected.push_back(key);
    EXPECT_EQ(keys.size(), 106u);
    EXPECT_EQ(keys, expected);

    // A new run in the same data folder.
    const auto folder = platform::DataPaths::DataFolder();
    // The folder is read before the reset and set again after it, so that the next
    // ProcessPlayerData call finds the file just written. Stage 12 can then only come from disk.
    engine::Engine::ResetStatics();
    platform::DataPaths::SetDataFolder(folder);
    EXPECT_EQ(ProcessPlayerData().Stage.Value(), 12);
    EXPECT_EQ(ProcessPlayerData().SerializeDocument(false), json.dump());
}

}  // namespace
