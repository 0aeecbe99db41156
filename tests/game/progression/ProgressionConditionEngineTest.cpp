/*
 * Checks the gate behind the level-up purchase offer through its answer and its change signal. The
 * tests write the save data directly, which by itself does not refresh an answer already computed,
 * then raise a weapon or tutorial signal that makes the engine recompute, and read the gate again.
 * Announcements go into the fixture's journal, where their number and order can be compared.
 */
#include "progression/ProgressionConditionEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/save/ProcessPlayerData.h"
#include "game/progression/EquipmentItemsTest.h"
#include "progression/GuideQuest.h"
#include "progression/ItemText.h"
#include "progression/TutorialProgress.h"
#include "progression/Weapons.h"

namespace quorbit {
namespace {

using G = WeaponGrade;

class ProgressionConditionEngineTest : public testing_support::EquipmentItemsTest {
protected:
    static PlayerData& Data() { return ProcessPlayerData(); }
    static bool OfferOpen() { return ProgressionConditionEngine::IsMet(ProgressionGate::LevelUpIapOffer); }
    static void Discover(G grade) { Data().DiscoveredWeapons.Set(Weapons::Key(grade, WeaponType::Spread), 1); }
    // Journals announcements made from here on, so it has to run before the step whose effect is
    // counted.
    void Watch() { Record(ProgressionConditionEngine::Changed(), "gate"); }
    long Raises() const { return std::ranges::count(journal_, std::string("gate")); }
};

TEST_F(ProgressionConditionEngineTest, TheOfferOpensWithAGradeBWeaponAndTheWeaponTutorialForItsCohortOnly) {
    // Grade B or better is needed in every row. Cohort 1 also needs the weapon tutorial, so grade
    // B without it stays closed, while cohorts -1 and 0 open without it.
    const struct {
        std::int32_t cohort;
        bool weaponTutorialDone;
        G discovered;
        bool open;
    } cases[] = {
        {-1, false, G::B, true}, {0, false, G::S, true}, {-1, false, G::C, false},
        {1, false, G::B, false}, {1, true, G::B, true},  {1, true, G::C, false},
    };
    for (const auto& c : cases) {
        // The save carries over from row to row: a grade B left from the first row would open the
        // grade C row.
        Data().DiscoveredWeapons.Clear();
        Data().TutorialCompleted.Clear();
        Data().TutorialCohort.SetValue(c.cohort);
        if (c.weaponTutorialDone) Data().TutorialCompleted.Set("WeaponIntro", 1);
        Discover(c.discovered);
        TutorialProgress::FlowCompleted().Raise();  // recomputes
        EXPECT_EQ(OfferOpen(), c.open) << c.cohort << " " << c.weaponTutorialDone << " " << EnumName(c.discovered);
    }
}

TEST_F(ProgressionConditionEngineTest, TheValueIsCachedAndChangedIsRaisedOnlyWhenItMoves) {
    // With the tutorial already done for cohort 1, the grade is the one condition missing, so the
    // grants below decide the gate.
    Data().TutorialCohort.SetValue(1);
    Data().TutorialCompleted.Set("WeaponIntro", 1);
    Watch();
    Weapons::Changed().Raise();  // the first recomputation is announced even at false
    EXPECT_EQ(Raises(), 1);
    EXPECT_FALSE(OfferOpen());
    // Recomputes to the same false, so nothing is announced and the count stays at 1.
    Weapons::Changed().Raise();
    EXPECT_EQ(Raises(), 1);

    ASSERT_TRUE(Weapons::Grant(G::B, WeaponType::Spread));  // discovers grade B
    EXPECT_EQ(Raises(), 2);
    EXPECT_TRUE(OfferOpen());
    // A grade A weapon leaves the gate at true, so this grant adds no announcement.
    ASSERT_TRUE(Weapons::Grant(G::A, WeaponType::Laser));
    EXPECT_EQ(Raises(), 2);

    Data().TutorialCompleted.Clear();
    EXPECT_TRUE(OfferOpen());  // cached until something tells the engine
    TutorialProgress::FlowCompleted().Raise();
    EXPECT_FALSE(OfferOpen());
    EXPECT_EQ(Raises(), 3);
}

TEST_F(ProgressionConditionEngineTest, TheMovementLessonTellsTheGuideQuestsAndRecomputesTheGate) {
    Watch();
    Record(GuideQuest::Changed(), "guide");
    TutorialProgress::MarkMovementLessonCompleted();
    // The gate was subscribed first, yet the guide entry must come first; comparing the whole
    // journal also shows that each signal is raised once.
    EXPECT_EQ(journal_, (std::vector<std::string>{"guide", "gate"}));
    EXPECT_TRUE(TutorialProgress::MovementLessonCompleted());
}

TEST_F(ProgressionConditionEngineTest, AValueNamingNoGateIsNeverMet) {
    // No signal is raised here: the first question computes the value itself. The gate being open
    // shows that the false below comes from the unknown value.
    Discover(G::SS);
    EXPECT_TRUE(OfferOpen());
    EXPECT_FALSE(ProgressionConditionEngine::IsMet(static_cast<ProgressionGate>(1)));
}

}  // namespace
}  // namespace quorbit
