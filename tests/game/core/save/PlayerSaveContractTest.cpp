#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/save/PlayerSaveContract.h"
#include "framework/save/SaveValue.h"
#include "support/EngineTest.h"

namespace {

using namespace quorbit;
using PlayerSaveContractTest = testing_support::EngineTest;

// A document with one save field per name, standing in for a build whose fields differ.
class ShapedDocument final : public halvicorn::SaveData {
public:
    // Every field holds an int whatever its real type is, so a valid result here rests on the
    // names alone.
    explicit ShapedDocument(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            fields_.push_back(std::make_unique<halvicorn::SaveValue<int>>(*this, name));
        }
    }

private:
    // Held by pointer, so a growing vector never moves a field that was built with a reference to
    // this document.
    std::vector<std::unique_ptr<halvicorn::SaveValue<int>>> fields_;
};

// Returns a copy, which each case can change without touching the contract's own list.
std::vector<std::string> LiveNames() {
    return {PlayerSaveContract::LiveFieldNames.begin(), PlayerSaveContract::LiveFieldNames.end()};
}

TEST_F(PlayerSaveContractTest, ThisBuildMatchesTheContract) {
    EXPECT_NO_THROW(PlayerSaveContract::ValidateRuntimeShape());
}

TEST_F(PlayerSaveContractTest, ADifferentShapeStopsWithTheContractMessage) {
    struct Case {
        const char* name;
        std::vector<std::string> fields;
        std::string message;  // empty: valid
    };
    std::vector<std::string> removed = LiveNames();
    removed.erase(removed.begin() + 50);
    // Renaming keeps the count at 106, so this case gets past the count and reaches the check by
    // name.
    std::vector<std::string> renamed = LiveNames();
    for (std::string& name : renamed) {
        if (name == "OwnedWeapons") name = "WeaponsOwned";
    }
    std::vector<std::string> added = LiveNames();
    added.push_back("Extra");
    std::vector<std::string> reordered = LiveNames();
    std::swap(reordered.front(), reordered.back());

    const std::vector<Case> cases = {
        {"same fields in another order", reordered, ""},
        {"one removed", removed, "PlayerData live save contract changed. Expected 106 fields, found 105."},
        {"one added", added, "PlayerData live save contract changed. Expected 106 fields, found 107."},
        {"one renamed", renamed, "PlayerData live save field 'OwnedWeapons' is missing or no longer a SaveField."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapedDocument document(c.fields);
        // Order is not part of the contract, so the swapped list must pass.
        if (c.message.empty()) {
            EXPECT_NO_THROW(PlayerSaveContract::ValidateShape(document));
            continue;
        }
        try {
            PlayerSaveContract::ValidateShape(document);
            // Reached only when nothing was thrown; without it a check that accepts a bad shape
            // would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
