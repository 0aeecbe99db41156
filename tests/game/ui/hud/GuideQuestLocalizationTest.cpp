/*
 * Compares whole strings of guide quest text, built from small made-up quests under a test locale.
 * The locale holds one template per quest id under "Guide_" plus the id, and Quest() supplies the
 * progress and goals that fill its placeholders. The tests go through a translated quest with its
 * counts, one whose counts are hidden, and one that falls back to its description. The locale has
 * to be selected before a text is asked for, so SetUp does it.
 */
#include "ui/hud/GuideQuestLocalization.h"

#include <gtest/gtest.h>

#include "game/ui/hud/HudTestSupport.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

// The description is the same for each quest, so "Designer text" in a result proves that the
// fallback was taken.
GuideQuestState Quest(std::string id, std::vector<std::int64_t> progress, std::vector<std::int64_t> goals,
                      bool showsProgress) {
    GuideQuestState state;
    state.QuestId = std::move(id);
    state.Description = "Designer text";
    state.Progress = std::move(progress);
    state.Goals = std::move(goals);
    state.ShowsProgress = showsProgress;
    return state;
}

class GuideQuestLocalizationTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The entries differ in where the count stands: 3 ends in a bracket, 4 in a count with
        // commas and stray spaces, 5 has it mid-sentence, and 6 is empty, which counts as no
        // translation.
        testing_support::SelectTestLocale("xx", "Mission",
                                          {{"Guide_1", "Defeat {0}/{1} foes"},
                                           {"Guide_2", "Reach {1} and clear {2}/{3} ({4}/{5})"},
                                           {"Guide_3", "Reach stage 10 (3/10)"},
                                           {"Guide_4", "Own medals   1,200 / 2,000 "},
                                           {"Guide_5", "Clear 3/5 stages today"},
                                           {"Guide_6", ""}});
    }
};

TEST_F(GuideQuestLocalizationTest, TheTranslationGetsTheProgressNeverBeyondTheGoal) {
    EXPECT_EQ(GuideQuestLocalization::Text(Quest("1", {12}, {10}, true)), "Defeat 10/10 foes");
    EXPECT_EQ(GuideQuestLocalization::Text(Quest("1", {4}, {10}, true)), "Defeat 4/10 foes");
    // Each condition takes two placeholders, progress then goal: 9 of 5 is capped to 5, 8 of 6 to
    // 6, and 1 of 2 stays.
    EXPECT_EQ(GuideQuestLocalization::Text(Quest("2", {9, 8, 1}, {5, 6, 2}, true)), "Reach 5 and clear 6/6 (1/2)");
    EXPECT_EQ(GuideQuestLocalization::Text(Quest("2", {9}, {5}, true)), "Reach 5 and clear 0/0 (0/0)")
        << "missing conditions read 0";
    EXPECT_EQ(GuideQuestLocalization::Arguments(Quest("2", {9, 1}, {5, 6}, true)),
              (std::array<std::int64_t, 6>{5, 5, 1, 6, 0, 0}));
}

TEST_F(GuideQuestLocalizationTest, AQuestThatHidesProgressLosesOnlyATrailingBracketOrCount) {
    const struct {
        const char* id;
        const char* text;
    } cases[] = {{"3", "Reach stage 10"},
                 {"4", "Own medals"},
                 {"5", "Clear 3/5 stages today"},
                 {"1", "Defeat 1/10 foes"}};
    // Quest 1 still reads "1/10" because its placeholders are filled and the count is followed by
    // "foes", so it is not trailing.
    for (const auto& c : cases) EXPECT_EQ(GuideQuestLocalization::Text(Quest(c.id, {1}, {10}, false)), c.text) << c.id;
    EXPECT_EQ(GuideQuestLocalization::WithoutProgressSuffix("Win (twice) 2/3"), "Win (twice)")
        << "the bracket is not trailing until the count is gone, so only the count goes";
    EXPECT_EQ(GuideQuestLocalization::WithoutProgressSuffix("Win 2/3 (twice)"), "Win");
    EXPECT_EQ(GuideQuestLocalization::Text(Quest("3", {1}, {10}, true)), "Reach stage 10 (3/10)") << "shown as is";
}

TEST_F(GuideQuestLocalizationTest, WithoutATranslationTheDescriptionCarriesTheCounts) {
    const struct {
        const char* id;
        std::vector<std::int64_t> progress;
        std::vector<std::int64_t> goals;
        bool showsProgress;
        const char* text;
    } cases[] = {{"9", {7}, {5}, true, "Designer text 5/5"},
                 {"9", {2, 30}, {5, 20}, true, "Designer text (2/5, 20/20)"},
                 {"9", {1}, {5}, false, "Designer text"},
                 {"9", {}, {}, true, "Designer text"},
                 {"6", {1}, {5}, true, "Designer text 1/5"}};
    // One condition gives a bare count, several share a bracket: {2, 30} over {5, 20} becomes
    // "(2/5, 20/20)".
    for (const auto& c : cases)
        EXPECT_EQ(GuideQuestLocalization::Text(Quest(c.id, c.progress, c.goals, c.showsProgress)), c.text) << c.text;
}

}  // namespace
}  // namespace quorbit
