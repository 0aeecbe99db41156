#include "core/ui/UiLoc.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/localization/Localization.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

class UiLocTest : public testing_support::EngineTest {};

TEST_F(UiLocTest, TheSelectedLocalesEntryIsGivenAsItIsAndAnythingMissingIsEmpty) {
    engine::Localization::AddLocale({.code = "en", .name = "English"});
    engine::Localization::AddLocale({.code = "ja", .name = "Japanese"});
    engine::Localization::SelectLocale("en");
    engine::StringTable general("General", "en");
    general.Set("Training", "Training {0}");
    general.Set("Blank", "");
    engine::Localization::AddTable(std::move(general));
    engine::StringTable japanese("Mission", "ja");
    japanese.Set("Guide_1", "ガイド");
    engine::Localization::AddTable(std::move(japanese));

    const struct {
        const char* table;
        const char* key;
        const char* text;
    } cases[] = {
        {"General", "Training", "Training {0}"},  // no arguments: the placeholder stays
        {"General", "Blank", ""},
        {"General", "Missing", ""},
        {"Mission", "Guide_1", ""},  // only in another locale
        {"Nowhere", "Training", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(UiLoc::Format(c.table, c.key), c.text) << c.table << " " << c.key;
}

}  // namespace
}  // namespace quorbit
