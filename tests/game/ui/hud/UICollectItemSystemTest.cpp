/*
 * Tests the flights that carry collected currency from a place on the HUD to the bar that counts
 * it. A burst puts icon copies on the collect layer with staggered starts; once the last has
 * landed, the bar bounces and the caller's callback runs. The tests take hold of the copies right
 * after the call and then step time in exact amounts, first to just before the first landing and
 * then across the stagger, so the order of those steps matters. A last test, without a scene, maps
 * reward words to currencies.
 */
#include "ui/hud/UICollectItemSystem.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CollectFlightFixture.h"
#include "core/numbers/HudNumberFormatter.h"
#include "engine/scene/SceneGraph.h"
#include "ui/hud/CollectItemBurst.h"
#include "ui/rewards/UIRewardItemGroup.h"

namespace quorbit {
namespace {

using Binding = UI_InfoBar::CurrencyBinding;
using engine::Vector2;

constexpr float Jitter = 52;  // the farthest a copy starts from its burst's start

class UICollectItemSystemTest : public testing_support::CollectFlightFixture {
protected:
    // A 100 x 100 source rect centred at `at` of the HUD.
    engine::RectTransform& Source(Vector2 at) {
        auto& rect = engine::RectTransform::Of(engine::GameObject::Create("Source", hud));
        rect.SetAnchoredPosition(at);
        return rect;
    }
    static void ExpectNear(Vector2 actual, Vector2 expected, float tolerance) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
    }
    // A HUD bar by name under the interface root, as UI_InfoBar's geometry in Bar but without a UI_InfoBar.
    GameObject& NamedBar(const std::string& name, Vector2 at) {
        GameObject& object = GameObject::Create(name, ui.Root());
        auto& rect = engine::RectTransform::Of(object);
        rect.SetSizeDelta({300, 80});
        rect.SetAnchoredPosition(at);
        // The icon sits 100 to the left of the bar's centre, so a bar at (200, 700) has its
        // landing place at (100, 700).
        auto& icon = engine::RectTransform::Of(GameObject::Create("imgInfoBar_Icon", &object));
        icon.SetSizeDelta({60, 60});
        icon.SetAnchoredPosition({-100, 0});
        engine::Canvas::ForceUpdateCanvases();
        return object;
    }
    // Frames up to just before the end of a flight that started `started` seconds ago.
    static void ToJustBeforeArrival(float started = 0) { Frame(UI_CollectItem::DefaultDuration - 0.005f - started); }
};

// The callback must run inside the call in both cases, since a caller waiting for it would
// otherwise be stuck. A zero amount is an ordinary case and logs nothing, while a missing layer
// logs one error that names it.
TEST_F(UICollectItemSystemTest, NothingFliesAndTheCallerHearsAtOnceWithoutAnAmountOrALayer) {
    int completed = 0;
    UICollectItemSystem::CollectCurrencyFromUI(CurrencyType::Gold, nullptr, BigNumber::Zero, [&] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());

    engine::SceneGraph::Destroy(layer);
    Frame();
    UICollectItemSystem::CollectCurrencyFromUI(CurrencyType::Gold, nullptr, BigNumber::FromLong(5),
                                               [&] { ++completed; });
    EXPECT_EQ(completed, 2);
    ASSERT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Messages(engine::LogLevel::Error)[0].find("@RewardCollectCanvas"), std::string::npos);
}

TEST_F(UICollectItemSystemTest, SmallAmountsFlyThreeCopiesAndLargeOnesFiveWithTheAmountOnTheFirstOnly) {
    const struct {
        std::int64_t amount;
        std::size_t copies;
    } cases[] = {{9'999, 3}, {10'000, 5}};
    // The two amounts sit on either side of the limit: 9,999 still flies three copies and 10,000
    // already five.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        const BigNumber amount = BigNumber::FromLong(c.amount);
        UICollectItemSystem::CollectCurrencyFromUI(CurrencyType::Gold, nullptr, amount);
        const auto copies = Flying("UI_Icon_Coin");
        ASSERT_EQ(copies.size(), c.copies);
        EXPECT_TRUE(AmountShown(*copies[0]));
        EXPECT_EQ(copies[0]->GetGameObject().FindChild("txtAmount")->GetComponent<engine::Text>()->GetText(),
                  HudNumberFormatter::Compact(amount));
        for (std::size_t i = 1; i < copies.size(); ++i) EXPECT_FALSE(AmountShown(*copies[i]));
        // A second is enough for all copies to land and go, so the next case counts only its own.
        Seconds(1);
        EXPECT_TRUE(Flying("UI_Icon_Coin").empty());
    }
}

TEST_F(UICollectItemSystemTest, CopiesLandOnTheBarIconAtItsSizeAndTheBarBouncesAfterTheLast) {
    const UI_InfoBar& bar = Bar(Binding::Coin, *hud, {200, 700});
    const engine::Transform& barTransform = bar.GetGameObject().GetTransform();
    const Vector2 icon{100, 700};
    int completed = 0;
    UICollectItemSystem::CollectCurrencyFromUI(CurrencyType::Gold, &Source({-300, -400}), BigNumber::FromLong(40),
                                               [&] { ++completed; });
    const auto copies = Flying("UI_Icon_Coin");
    ASSERT_EQ(copies.size(), 3u);
    for (const UI_CollectItem* copy : copies) ExpectNear(At(*copy), {-300, -400}, Jitter);

    ToJustBeforeArrival();
    // With 5 ms left the copy is almost there, which is why a distance of 3 is allowed.
    ExpectNear(At(*copies[0]), icon, 3);
    EXPECT_FLOAT_EQ(ScaleOf(*copies[0]), 60.0f / 96);  // the template is 96 x 96, the icon 60 x 60
    // This step takes the first copy past its landing while two are still flying, so neither the
    // callback nor the bounce may have come yet.
    Frame(0.01f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(barTransform.LocalScale().x, 1);

    Frame(2 * 0.045f);  // the last copy started two staggers later
    EXPECT_EQ(completed, 1);
    // The bounce is an animation that starts with the last landing, so the scale needs a little
    // more time before it differs from 1.
    Frame(0.05f);
    EXPECT_GT(barTransform.LocalScale().x, 1);
    Seconds(0.5);
    EXPECT_EQ(barTransform.LocalScale().x, 1);
}

// These bars carry only names and an icon, so the gold flight has to find its target by the name
// of the top bar. Training points find no target among them and rise from their source instead.
TEST_F(UICollectItemSystemTest, WithoutEnabledBarsGoldLandsOnTheNamedTopBarsIconWhichBouncesAndCoresFindNone) {
    const engine::Transform& top = NamedBar("UI_InfoBar_Top", {200, 700}).GetTransform();
    const engine::Transform& bottom = NamedBar("UI_InfoBar_Bottom", {200, -700}).GetTransform();
    int completed = 0;
    UICollectItemSystem::CollectCurrencyFromUI(CurrencyType::Gold, &Source({-300, -400}), BigNumber::FromLong(40),
                                               [&] { ++completed; });
    const auto gold = Flying("UI_Icon_Coin");
    ASSERT_EQ(gold.size(), 3u);
    ToJustBeforeArrival();
    ExpectNear(At(*gold[0]), {100, 700}, 3);
    EXPECT_FLOAT_EQ(ScaleOf(*gold[0]), 60.0f / 96);
    Frame(0.01f + 2 * 0.045f);
    Frame(0.05f);
    EXPECT_EQ(completed, 1);
    EXPECT_GT(top.LocalScale().x, 1);
    EXPECT_EQ(bottom.LocalScale().x, 1);
    // The first bounce has to die away here, or the scale checks at the end could not tell whether
    // the second burst moved the bar.
    Seconds(0.5);

    UICollectItemSystem::CollectCurrencyFromUI(CurrencyType::TrainingPoint, &Source({0, 0}), BigNumber::FromLong(7),
                                               [&] { ++completed; });
    const auto training = Flying("UI_Icon_Training");
    ASSERT_EQ(training.size(), 3u);
    ToJustBeforeArrival();
    // Without a target the copy ends 300 above its source, here from (0, 0) to (0, 300).
    ExpectNear(At(*training[0]), {0, 300}, 3);
    Frame(0.01f + 2 * 0.045f);
    Frame(0.05f);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(top.LocalScale().x, 1);
    EXPECT_EQ(bottom.LocalScale().x, 1);
}

// A burst counts on each of its copies to land. When one is taken away in flight, the other two
// landing is not enough, so the bar does not bounce and the callback never runs, even after
// another second.
TEST_F(UICollectItemSystemTest, ABurstWithACopyReleasedInFlightNeverCompletes) {
    const UI_InfoBar& bar = Bar(Binding::Coin, *hud, {200, 700});
    int completed = 0;
    UICollectItemSystem::CollectCurrencyFromUI(CurrencyType::Gold, nullptr, BigNumber::FromLong(40),
                                               [&] { ++completed; });
    const auto copies = Flying("UI_Icon_Coin");
    ASSERT_EQ(copies.size(), 3u);
    Frame(0.2f);
    ui.Release(&copies[1]->GetGameObject());
    // 0.2 seconds of the flight have gone by already, so only the rest of it is stepped.
    ToJustBeforeArrival(0.2f);
    Frame(0.01f + 2 * 0.045f);  // the other two have arrived
    Frame(0.05f);
    EXPECT_EQ(bar.GetGameObject().GetTransform().LocalScale().x, 1);
    Seconds(1);
    EXPECT_EQ(completed, 0);
}

TEST_F(UICollectItemSystemTest, AFlightReusingAHiddenRewardCellFliesAtTheTemplatesSizeAndFont) {
    auto& rowRoot = engine::RectTransform::Of(GameObject::Create("Row", hud));
    rowRoot.SetSizeDelta({600, 300});
    auto& reference = GameObject::Create("ReferenceAmount", hud).AddComponent<engine::Text>();
    reference.SetFontSize(20);
    UIRewardItemGroup row(&rowRoot, 0, nullptr, &reference);
    const std::vector<std::optional<InboxReward>> rewards = {InboxReward{"ruby", 5}};
    row.Show(rewards);  // one 180 x 180 cell with a 20-point amount
    row.Hide();

    UICollectItemSystem::CollectCurrencyFromUI(CurrencyType::PurpleCore, nullptr, BigNumber::FromLong(7));
    const auto copies = Flying("UI_Icon_Research_Purple");
    ASSERT_EQ(copies.size(), 3u);
    for (const UI_CollectItem* copy : copies) {
        // The cell was last shown at 180 x 180 with a 20-point amount. A flight that takes it up
        // again must set its size and font itself, or that copy would fly larger than the others
        // and with smaller text.
        EXPECT_EQ(copy->GetGameObject().GetComponent<engine::RectTransform>()->SizeDelta(), (Vector2{96, 96}));
        EXPECT_EQ(copy->GetGameObject().FindChild("txtAmount")->GetComponent<engine::Text>()->FontSize(), 36);
    }
}

TEST_F(UICollectItemSystemTest, AWronglySortedLayerIsWarnedAboutOnceAndStillCarriesTheFlights) {
    // The layer is expected at order 5000, so 10 is wrong. The two bursts together still put 2 * 3
    // = 6 copies on it, but the warning comes only once.
    layer->GetComponent<engine::Canvas>()->SetSortingOrder(10);
    UICollectItemSystem::CollectCurrencyFromUI(CurrencyType::Gold, nullptr, BigNumber::FromLong(5));
    UICollectItemSystem::CollectCurrencyFromUI(CurrencyType::Gold, nullptr, BigNumber::FromLong(5));
    EXPECT_EQ(Flying("UI_Icon_Coin").size(), 6u);
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
              std::vector<std::string>{
                  "[UIRewardCollectLayer] '@RewardCollectCanvas' requires an override Canvas at order 5000."});
}

TEST_F(UICollectItemSystemTest, ACurrencyWithoutACounterRisesAwayUnmatchedAndBouncesNothing) {
    // A gold bar is present on purpose: the core flight must neither head for it nor make it
    // bounce.
    const UI_InfoBar& gold = Bar(Binding::Coin, *hud, {200, 700});
    int completed = 0;
    UICollectItemSystem::CollectCurrencyFromUI(CurrencyType::PurpleCore, &Source({0, 0}), BigNumber::FromLong(7),
                                               [&] { ++completed; });
    const auto copies = Flying("UI_Icon_Research_Purple");
    ASSERT_EQ(copies.size(), 3u);
    std::vector<float> startScales;
    for (const UI_CollectItem* copy : copies) {
        // Dividing by the starting factor of the pop leaves the copy's own scale, which differs
        // between copies. One shown at 0.688 has 0.688 / 0.86 = 0.8, inside the range of 0.72 to
        // 0.92.
        const float k = ScaleOf(*copy) / 0.86f;  // the pop starts at 0.86
        EXPECT_GE(k, 0.72f - 1e-5f);
        EXPECT_LE(k, 0.92f + 1e-5f);
        startScales.push_back(k);
    }

    ToJustBeforeArrival();
    ExpectNear(At(*copies[0]), {0, 300}, 3);
    // With no icon to match in size, a copy shrinks to 0.62 of its own scale, so one of scale 0.8
    // ends near 0.496.
    EXPECT_NEAR(ScaleOf(*copies[0]), 0.62f * startScales[0], 0.01f);
    Seconds(0.2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(gold.GetGameObject().GetTransform().LocalScale().x, 1);
}

TEST_F(UICollectItemSystemTest, ABurstOfNoneOrOneCopyFliesOne) {
    for (const int count : {0, 1}) {
        SCOPED_TRACE(count);
        int completed = 0;
        // The burst is run directly because the currency calls choose the number of copies
        // themselves. A count of 0 is raised to one, so there is a landing to end the burst and
        // the callback still comes.
        CollectItemBurst::Run(UIRewardCollectLayer::Get(),
                              {"UI_Icon_Coin", BigNumber::One, count, {}, {0, 300}, {}, [&] { ++completed; }});
        EXPECT_EQ(Flying("UI_Icon_Coin").size(), 1u);
        Seconds(1);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(UICollectItemSystemTest, NoticeLinesSpreadNinetyTwoApartAroundTheSourceAndAMissingLineKeepsItsPlace) {
    Bar(Binding::Coin, *hud, {200, 700});
    // Three lines spread 92 apart around the source at x = -92, 0 and 92. The empty middle line
    // flies nothing but keeps its place, so the gold starts at 92.
    const std::vector<std::optional<InboxReward>> lines = {InboxReward{"star", 100}, std::nullopt,
                                                           InboxReward{"gold", 50}};
    UICollectItemSystem::CollectNoticeRewardsFromUI(lines, &Source({0, -200}));

    const auto stars = Flying("UI_Icon_Star");
    ASSERT_EQ(stars.size(), 1u);  // no star counter: one icon rises away
    ExpectNear(At(*stars[0]), {-92, -200}, Jitter);
    const auto gold = Flying("UI_Icon_Coin");
    ASSERT_EQ(gold.size(), 3u);
    for (const UI_CollectItem* copy : gold) ExpectNear(At(*copy), {92, -200}, Jitter);

    ToJustBeforeArrival();
    // The star rises 300 from its own start, from -200 to 100, and keeps its x of -92, while the
    // gold goes to the bar's icon.
    ExpectNear(At(*stars[0]), {-92, 100}, 3);
    ExpectNear(At(*gold[0]), {100, 700}, 3);
}

TEST_F(UICollectItemSystemTest, WeeklyBossCoresFlyOneBurstEachAndAnUnknownCoreAsYellow) {
    // The bundle holds a positive amount, a zero, which must fly nothing, and a number cast to a
    // core type that the test treats as unknown, which must still fly as yellow.
    const WeeklyBossRewardBundle bundle({{LaboratoryCurrencyType::PurpleCore, 5},
                                         {LaboratoryCurrencyType::GreenCore, 0},
                                         {static_cast<LaboratoryCurrencyType>(9), 3}});
    UICollectItemSystem::CollectWeeklyBossRewardsFromUI(bundle, nullptr);
    EXPECT_EQ(Flying("UI_Icon_Research_Purple").size(), 3u);
    EXPECT_TRUE(Flying("UI_Icon_Research_Green").empty());
    EXPECT_EQ(Flying("UI_Icon_Research_Yellow").size(), 3u);
}

// Blanks are ignored only around a word: \" Training_Point \" is found, while \"training point\"
// with a blank inside is not. Core names and the empty word are not found either.
TEST(UICollectItemSystemWords, RewardTypeWordsNameTheirCurrencyIgnoringBlanksDashesUnderscoresAndCase) {
    const struct {
        const char* word;
        std::optional<CurrencyType> currency;
    } cases[] = {
        {"Diamond", CurrencyType::Star},
        {" Training_Point ", CurrencyType::TrainingPoint},
        {"training point", std::nullopt},
        {"COIN", CurrencyType::Gold},
        {"Engine-Coin", CurrencyType::EngineCoin},
        {"ruby", CurrencyType::Ruby},
        {"PurpleCore", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // The variable starts as a currency that no row expects, so the last check also shows that
        // a failed lookup writes Gold instead of leaving the old value.
        CurrencyType currency = CurrencyType::YellowCore;
        EXPECT_EQ(UICollectItemSystem::TryCurrency(c.word, currency), c.currency.has_value());
        EXPECT_EQ(currency, c.currency.value_or(CurrencyType::Gold));
    }
}

}  // namespace
}  // namespace quorbit
