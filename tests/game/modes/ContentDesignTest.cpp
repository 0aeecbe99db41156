/*
 * Checks that the text of the Content table turns into typed values, or into a GameDataError whose
 * message names the faulty value or field. The tests call ContentDesign's static readers against
 * shared state: the table's rows, the player's stage and the store's ownership answer.
 * SetContentRows, PutStage and OwnEntryBoost change that state, and a change holds for the calls
 * after it, so the order of steps within a test matters. Errors are compared by their full text,
 * so rewording a message breaks these tests.
 */
#include "modes/design/ContentDesign.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "core/data/GameDataRequirements.h"
#include "game/modes/ContentTableTest.h"
#include "store/StoreEntitlements.h"

namespace quorbit {
namespace {

class ContentDesignTest : public testing_support::ContentTableTest {
protected:
    // Replaces the store's ownership check with one that says yes to the boost's product id alone,
    // so asking for another id finds nothing owned. The flag is captured by value because the
    // check is called after this function returns.
    static void OwnEntryBoost(bool owned) {
        StoreEntitlements::Install(
            {.isOwned = [owned](std::string_view id) { return owned && id == ContentDesign::EntryBoostProductId; }});
    }
};

// A chapter holds five stages, so chapter-stage becomes (chapter - 1) * 5 + stage: "6-1" is 5 * 5
// + 1 = 26 and "2-3" is 5 + 3 = 8. A plain number is taken as the stage itself.
TEST_F(ContentDesignTest, UnlockLabelsNameChapterAndStageOrAPlainStage) {
    const struct {
        const char* label;
        int stage;
    } valid[] = {{"6-1", 26}, {"1-5", 5}, {"12", 12}, {" 2-3 ", 8}};
    for (const auto& c : valid) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ContentDesign::StageNumber(c.label), c.stage);
    }
    // "6-6" is refused because a chapter ends at stage 5; by the formula it would otherwise pass
    // for 31, the same stage as "7-1". Chapters and stages start at 1, so zeros fail too.
    for (const char* label : {"6-6", "0-1", "-1", "6-", "abc", "0", "1-1-1"}) {
        SCOPED_TRACE(label);
        EXPECT_EQ(ErrorOf<GameDataError>([&] { ContentDesign::StageNumber(label); }),
                  "Invalid Content UnlockStage '" + std::string(label) + "'. Expected chapter-stage, for example 6-1.");
    }
    // Blank text counts as empty after trimming and gets its own message, not the one about the
    // format.
    for (const char* label : {"", "  "}) {
        EXPECT_EQ(ErrorOf<GameDataError>([&] { ContentDesign::StageNumber(label); }), "Content UnlockStage is empty.");
    }
}

TEST_F(ContentDesignTest, ACurrencyIsTrimmedAndMatchedIgnoringCaseWithDiamondAsStar) {
    const struct {
        const char* value;
        CurrencyType currency;
    } cases[] = {
        {"Diamond", CurrencyType::Star},
        {"dIAMOND", CurrencyType::Star},
        {"STAR", CurrencyType::Star},
        {"star", CurrencyType::Star},
        {" Diamond\t", CurrencyType::Star},
        {"EngineCoin", CurrencyType::EngineCoin},
        {"gold", CurrencyType::Gold},
        {" TrainingPoint ", CurrencyType::TrainingPoint},
        {"yellowcore", CurrencyType::YellowCore},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ContentDesign::ParseCurrency(c.value), c.currency);
    }
    // The message quotes the cell as written, with its spaces, although matching works on the
    // trimmed text.
    EXPECT_EQ(ErrorOf<GameDataError>([] { ContentDesign::ParseCurrency(" Coins "); }),
              "Unsupported Content RewardCurrency ' Coins '.");
    // A number is no currency name, so digits are not taken as an enum value.
    EXPECT_EQ(ErrorOf<GameDataError>([] { ContentDesign::ParseCurrency("3"); }),
              "Unsupported Content RewardCurrency '3'.");
    EXPECT_EQ(ErrorOf<GameDataError>([] { ContentDesign::ParseCurrency(" "); }), "Content RewardCurrency is empty.");
}

TEST_F(ContentDesignTest, ARowReadsAsTypedValues) {
    EXPECT_EQ(ContentDesign::DataKey(ContentType::MilkyWay), "MilkyWay");
    EXPECT_EQ(ContentDesign::RequireRow(ContentType::Challenge).Content, "Challenge");
    EXPECT_EQ(ContentDesign::DesignNameKo(ContentType::Boss), "보스 토벌");
    EXPECT_EQ(ContentDesign::DisplayKey(ContentType::Boss), "content_boss");
    EXPECT_EQ(ContentDesign::UnlockStageLabel(ContentType::Boss), "6-1");
    EXPECT_EQ(ContentDesign::SuccessRule(ContentType::MilkyWay), "TimeOver");
    EXPECT_EQ(ContentDesign::MovementRule(ContentType::Challenge), "Straight");
    EXPECT_FLOAT_EQ(ContentDesign::TimeLimit(ContentType::Challenge), 90);
    EXPECT_EQ(ContentDesign::TargetCount(ContentType::MilkyWay), 127);
    EXPECT_EQ(ContentDesign::RewardAdMultiplier(ContentType::Challenge), 3);
    EXPECT_EQ(ContentDesign::FixedReward(ContentType::Challenge), 50);
    EXPECT_EQ(ContentDesign::AdEntryLimit(ContentType::Boss), 2);
    EXPECT_TRUE(ContentDesign::ConsumesEntryOnEnd(ContentType::Boss));
    EXPECT_FALSE(ContentDesign::ConsumesEntryOnEnd(ContentType::MilkyWay));
    EXPECT_EQ(ContentDesign::RewardCurrency(ContentType::MilkyWay), CurrencyType::Star);
    EXPECT_EQ(ContentDesign::RewardCurrency(ContentType::Invasion), CurrencyType::Ruby);
}

// Owning the boost lifts MilkyWay from 3 to 4 and leaves Boss at 3.
TEST_F(ContentDesignTest, TheEntryBoostRaisesOnlyMilkyWaysLimitAndOnlyWhenItHasOne) {
    EXPECT_EQ(ContentDesign::EntryLimit(ContentType::MilkyWay), 3);
    OwnEntryBoost(true);
    EXPECT_EQ(ContentDesign::EntryLimit(ContentType::MilkyWay), 4);
    EXPECT_EQ(ContentDesign::EntryLimit(ContentType::Boss), 3);

    // This row's entry limit is 2 and it has no boosted limit. The boost is still owned from
    // above, so the result shows that ownership alone adds nothing.
    SetContentRows("MilkyWay,k,e,d,3-1,60,127,2,1,0,Diamond,0,2,TimeOver,FALSE,Free,\n");
    EXPECT_EQ(ContentDesign::EntryLimit(ContentType::MilkyWay), 2);
}

// Boss opens at "6-1", which is stage 26, so 25 and 26 test both sides of the limit. Challenge is
// already open at 25, which shows that each content is judged by its own label.
TEST_F(ContentDesignTest, UnlockedOnceTheCurrentStageReachesTheLabel) {
    PutStage(25);
    EXPECT_FALSE(ContentDesign::IsUnlockedByStage(ContentType::Boss));
    EXPECT_TRUE(ContentDesign::IsUnlockedByStage(ContentType::Challenge));
    PutStage(26);
    EXPECT_TRUE(ContentDesign::IsUnlockedByStage(ContentType::Boss));
}

TEST_F(ContentDesignTest, AMissingRowOrRequiredValueNamesTheRowAndField) {
    // The only row left is Boss, with its required values unusable in different ways: empty,
    // spaces, a tab, zero and -1. All of them must be reported as missing.
    SetContentRows("Boss, ,e,,  ,0,-1,3,2,0,,0,0,\t,TRUE,,\n");
    // Row returns null for a missing row where RequireRow throws, so a caller of Row has to check
    // the result.
    EXPECT_EQ(ContentDesign::Row(ContentType::MilkyWay), nullptr);
    EXPECT_EQ(ErrorOf<GameDataError>([] { ContentDesign::RequireRow(ContentType::MilkyWay); }),
              "Missing required Content row 'MilkyWay'.");
    // Readers of single values fail with the same missing-row message, here for Idle, which has no
    // row in this table.
    EXPECT_EQ(ErrorOf<GameDataError>([] { ContentDesign::EntryLimit(ContentType::Idle); }),
              "Missing required Content row 'Idle'.");

    // UnlockStage appears twice because IsUnlockedByStage needs the same label and must report it
    // as missing, not answer locked or unlocked.
    const struct {
        const char* field;
        std::function<void()> read;
    } cases[] = {
        {"DesignNameKo", [] { ContentDesign::DesignNameKo(ContentType::Boss); }},
        {"DisplayKey", [] { ContentDesign::DisplayKey(ContentType::Boss); }},
        {"UnlockStage", [] { ContentDesign::UnlockStageLabel(ContentType::Boss); }},
        {"UnlockStage", [] { ContentDesign::IsUnlockedByStage(ContentType::Boss); }},
        {"MovementRule", [] { ContentDesign::MovementRule(ContentType::Boss); }},
        {"SuccessRule", [] { ContentDesign::SuccessRule(ContentType::Boss); }},
        {"TimeLimit", [] { ContentDesign::TimeLimit(ContentType::Boss); }},
        {"TargetCount", [] { ContentDesign::TargetCount(ContentType::Boss); }},
        {"RewardAdMultiplier", [] { ContentDesign::RewardAdMultiplier(ContentType::Boss); }},
        {"RewardCurrency", [] { ContentDesign::RewardCurrency(ContentType::Boss); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(ErrorOf<GameDataError>(c.read), "Content 'Boss' has no required " + std::string(c.field) + " value.");
    }
}

}  // namespace
}  // namespace quorbit
