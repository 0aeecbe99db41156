// The medal screen on its shipped template, tapped and dragged as a player would, over the real medal model.
#include "ui/panels/UI_Panel_Medal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/currency/Stars.h"
#include "core/data/rows/MedalRow.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/ui/Button.h"
#include "framework/ui/UI_Text.h"
#include "game/ui/panels/EquipmentScreenFixture.h"
#include "progression/DailyReset.h"
#include "progression/Medals.h"
#include "ui/drag/DragMergeItem.h"
#include "ui/popups/UI_CurrencyActionButton.h"

namespace quorbit {
namespace {

// Must match _maxOwned in the draw configuration below and the number in the warning text.
constexpr int Capacity = 6;
constexpr const char* FullWarning = "[UI_Panel_Medal] Medal inventory full. Max 6.";

class UI_Panel_MedalTest : public testing_support::EquipmentScreenFixture {
protected:
    void SetUp() override {
        EquipmentScreenFixture::SetUp();
        ShipAssets(assets_, {"Prefabs/UI/Panel/UI_Panel_Medal.json", "Prefabs/UI/Component/UI_Medal_DexCell.json"});
        // PawC is the only C row, so merging two D medals can give nothing else. The D rows differ
        // in both stats, which lets a test tell a sum from a single medal's value.
        SetTable<MedalRow>("Medal",
                           "Name,Localize,Grade,CritChance,CritMultiplier\n"
                           "PawD,k,D,40,10\nClawD,k,D,12.5,20\nPawC,k,C,30,5\n");
        // Two free draws a day, 50 stars for a paid one, room for six medals, and both draws
        // certain to give grade D.
        SetDrawConfig(R"({"_medal":{"_dailyFreeDrawLimit":2,"_starCost":50,"_maxOwned":6,)"
                      R"("_freeProbabilities":[{"_grade":"D","_percent":100}],)"
                      R"("_premiumProbabilities":[{"_grade":"D","_percent":100}]}})");
    }

    // The row name in each cell, "-" for an empty one.
    static std::vector<std::string> Cells() {
        std::vector<std::string> cells;
        // An Id of 0 marks an empty slot.
        for (const MedalInstance& medal : Medals::InventorySlots(Capacity))
            cells.push_back(medal.Id ? medal.Name : "-");
        return cells;
    }
    // Returns the tappable btnCell inside the grid's child. Tests that need the whole cell, with
    // its rank and stats, take the Parent of the result.
    static engine::GameObject& Cell(const UI_Panel_Medal& panel, int index) {
        return Part(*Part(panel, "Grid").Child(index), "btnCell");
    }
    static std::string Shown(engine::GameObject& object) {
        return object.GetComponent<halvicorn::UI_Text>()->Text().value_or("");
    }
    static bool FreeDrawInteractable(const UI_Panel_Medal& panel) {
        return Part(panel, "btnFreeDraw").GetComponent<engine::Button>()->Interactable();
    }
    // Counts the "save" entries since the journal was last cleared, so a test clears it just
    // before the action it measures.
    int Saves() const { return static_cast<int>(std::count(journal_.begin(), journal_.end(), "save")); }
};

TEST_F(UI_Panel_MedalTest, WithEveryFreeDrawUsedTheButtonWaitsForTheDailyReset) {
    // Two uses reach the configured limit of 2, which leaves x0.
    shop_.IncrementFreeCountToday(Medals::FreeDrawKey);
    shop_.IncrementFreeCountToday(Medals::FreeDrawKey);
    UI_Panel_Medal& panel = Open<UI_Panel_Medal>();
    EXPECT_EQ(Shown(Part(panel, "txtRemainCount")), "x0");
    EXPECT_FALSE(FreeDrawInteractable(panel));

    *clock_->now += 86'400;
    DailyReset::ApplyDailyReset();
    EXPECT_EQ(Shown(Part(panel, "txtRemainCount")), "x2");
    EXPECT_TRUE(FreeDrawInteractable(panel));
}

TEST_F(UI_Panel_MedalTest, AFullInventoryOffersNeitherDrawAndSpendsNothing) {
    // Six medals fill the inventory exactly. The 500 stars rule out a shortage as the reason for
    // the refusal.
    OwnMedals({"PawD", "PawD", "PawD", "PawD", "PawD", "PawD"});
    Stars::Add(500);
    UI_Panel_Medal& panel = Open<UI_Panel_Medal>();
    journal_.clear();
    EXPECT_FALSE(FreeDrawInteractable(panel));
    EXPECT_FALSE(Part(panel, "btnPremiumDraw").GetComponent<engine::Button>()->Interactable());

    // Both draws are called directly, since their buttons are disabled and taps would not reach
    // them. Each logs the full warning once, which gives 2.
    panel.GetGameObject().FindDescendant("btnPremiumDraw")->GetComponent<UI_CurrencyActionButton>()->SpendAndExecute();
    panel.DrawFreeMedal();
    Frames(2);
    EXPECT_EQ(log_.Count(FullWarning), 2);
    EXPECT_EQ(Stars::Amount(), 500);
    EXPECT_EQ(Medals::Owned().size(), 6u);
    EXPECT_EQ(shop_.GetFreeCountToday(Medals::FreeDrawKey), 0);
    EXPECT_EQ(Saves(), 0);
}

TEST_F(UI_Panel_MedalTest, DroppingACellMovesSwapsOrMergesOnTheModel) {
    // Every case starts from PawD, ClawD and PawC in cells 0 to 2. Dragging cell 0 onto 1 joins
    // two D medals into PawC in cell 1 and empties cell 0; dragging it onto 2 swaps, because D and
    // C differ.
    const struct {
        const char* gesture;
        int from, to;
        std::vector<std::string> cells;
    } cases[] = {
        {"onto an empty cell moves", 0, 4, {"-", "ClawD", "PawC", "-", "PawD", "-"}},
        {"onto another grade swaps", 0, 2, {"PawC", "ClawD", "PawD", "-", "-", "-"}},
        {"onto the same grade merges into the target", 0, 1, {"-", "PawC", "PawC", "-", "-", "-"}},
        {"onto itself changes nothing", 1, 1, {"PawD", "ClawD", "PawC", "-", "-", "-"}},
    };
    for (const auto& c : cases) {
        PlayerData& data = ProcessPlayerData();
        // The panel stays open between cases, so both the medals and their slot order are cleared,
        // and NotifyChanged announces the direct edits before the next drag.
        data.OwnedMedals.Clear();
        data.MedalInventorySlots.Clear();
        OwnMedals({"PawD", "ClawD", "PawC"});
        Medals::NotifyChanged();
        UI_Panel_Medal& panel = Open<UI_Panel_Medal>();
        driver_.Drag(Cell(panel, c.from), Cell(panel, c.to), 8);
        Frames(2);
        EXPECT_EQ(Cells(), c.cells) << c.gesture;
        // The rank is read from the target cell: C when it should hold PawC, otherwise D. This
        // catches a model that is right under a screen that is stale.
        EXPECT_EQ(Shown(Part(*Cell(panel, c.to).Parent(), "txtRank")),
                  c.cells[static_cast<std::size_t>(c.to)] == "PawC" ? "C" : "D")
            << c.gesture << ": the screen is redrawn from the model";
    }
}

TEST_F(UI_Panel_MedalTest, ACellDragCarriesAGhostThatLooksLikeTheCellAndLogsNothing) {
    OwnMedals({"ClawD", "PawC"});
    UI_Panel_Medal& panel = Open<UI_Panel_Medal>();
    engine::GameObject& cell = *Cell(panel, 0).Parent();
    // Taken before the drag, because afterwards the medal lies in another cell. Look leaves out
    // the root's name, so the ghost can equal the cell despite being named differently.
    const std::string drawn = Look(cell);
    std::string carried;
    // The ghost is inspected from within the drag-start event, while the drag is still under way.
    cell.GetComponent<DragMergeItem>()->DragStarted().Add([&] {
        engine::GameObject* ghost =
            testing_support::UiDriver::Require("@UIRoot").FindDescendant("UI_Medal_DexCell_DragGhost");
        carried = ghost ? Look(*ghost) : "no ghost";
    });

    // Drops what opening the screen may have logged, so the empty log speaks for the drag alone.
    log_.Clear();
    driver_.Drag(Cell(panel, 0), Cell(panel, 4), 8);
    Frames(2);
    EXPECT_EQ(log_.Messages(), std::vector<std::string>{});
    EXPECT_EQ(carried, drawn);
    for (const char* shown : {"txtRank 'D'", "txtValue '12.5%'", "txtValue '20%'"})
        EXPECT_NE(drawn.find(shown), std::string::npos) << shown << " in " << drawn;
    EXPECT_EQ(Cells(), (std::vector<std::string>{"-", "PawC", "-", "-", "ClawD", "-"}));
}

TEST_F(UI_Panel_MedalTest, TheTotalLinesSumEveryMedalWhileEachCellShowsItsOwn) {
    OwnMedals({"PawD", "ClawD"});
    UI_Panel_Medal& panel = Open<UI_Panel_Medal>();
    // 40 + 12.5 gives 52.5% chance and 10 + 20 gives 30% damage, while the second cell keeps
    // ClawD's own 12.5% and 20%.
    EXPECT_EQ(Shown(Part(Part(panel, "UI_Info_Stat_TotalCritChance"), "txtValue")), "52.5%");
    EXPECT_EQ(Shown(Part(Part(panel, "UI_Info_Stat_TotalCritDamage"), "txtValue")), "30%");
    engine::GameObject& second = *Cell(panel, 1).Parent();
    EXPECT_EQ(Shown(Part(Part(second, "UI_Info_Stat_CritChance"), "txtValue")), "12.5%");
    EXPECT_EQ(Shown(Part(Part(second, "UI_Info_Stat_CritDamage"), "txtValue")), "20%");
}

TEST_F(UI_Panel_MedalTest, AFreeDrawNeedsTheServerTime) {
    UI_Panel_Medal& panel = Open<UI_Panel_Medal>();
    driver_.Click(Part(panel, "btnFreeDraw"));
    Frames(2);
    EXPECT_EQ(Cells(), (std::vector<std::string>{"PawD", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(Shown(Part(panel, "txtRemainCount")), "x1");
    EXPECT_EQ(Shown(Part(*Cell(panel, 0).Parent(), "txtRank")), "D");

    // Takes the server time away, and the synchronization then ends without one. One free draw is
    // still left, so the missing time is what refuses it: the count stays at 1 and no medal is
    // added.
    clock_->now.reset();
    driver_.Click(Part(panel, "btnFreeDraw"));
    clock_->FinishSynchronizations(std::nullopt);
    Frames(2);
    EXPECT_EQ(Medals::Owned().size(), 1u);
    EXPECT_EQ(shop_.GetFreeCountToday(Medals::FreeDrawKey), 1);
    EXPECT_EQ(log_.Count("[UI_Panel_Medal] Medal free draw failed. No free draw remaining."), 1);
}

TEST_F(UI_Panel_MedalTest, AStarDrawSpendsOnceAndARefusedOneChangesNothing) {
    Stars::Add(120);
    UI_Panel_Medal& panel = Open<UI_Panel_Medal>();
    int starChanges = 0;
    // Counting change events as well as the balance exposes a spend followed by a refund, which
    // would end at the same amount.
    Stars::Changed().Add([&](std::int32_t) { ++starChanges; });
    journal_.clear();
    driver_.Click(Part(panel, "btnPremiumDraw"));
    // 120 - 50 leaves 70.
    EXPECT_EQ(Stars::Amount(), 70);
    EXPECT_EQ(starChanges, 1);
    EXPECT_EQ(Cells(), (std::vector<std::string>{"PawD", "-", "-", "-", "-", "-"}));
    EXPECT_GE(Saves(), 1);

    // The next draw can be paid for but cannot create a medal. It must be refused before any star
    // is spent, without a save and without the shortage popup.
    ProcessPlayerData().MedalNextId.SetValue(std::numeric_limits<std::int32_t>::max());  // no id left
    journal_.clear();
    driver_.Click(Part(panel, "btnPremiumDraw"));
    EXPECT_EQ(Stars::Amount(), 70);
    EXPECT_EQ(starChanges, 1);
    EXPECT_EQ(Medals::Owned().size(), 1u);
    EXPECT_EQ(Saves(), 0);
    EXPECT_EQ(Opened("UI_Popup_Currency_Shortage_Star"), 0) << "the balance was enough";

    // Restores a usable id and lowers the balance from 70 to 30, below the price of 50. Now the
    // shortage is the only obstacle, and its popup opens.
    ProcessPlayerData().MedalNextId.SetValue(1);
    Stars::TrySpend(40);
    driver_.Click(Part(panel, "btnPremiumDraw"));
    EXPECT_EQ(Stars::Amount(), 30);
    EXPECT_EQ(Medals::Owned().size(), 1u);
    EXPECT_EQ(Opened("UI_Popup_Currency_Shortage_Star"), 1);
}

TEST_F(UI_Panel_MedalTest, TheInfoButtonsAskForTheirPopupsAndAnEmptyCellForNothing) {
    OwnMedals({"PawD"});
    UI_Panel_Medal& panel = Open<UI_Panel_Medal>();
    driver_.Click(Cell(panel, 0));
    // Cell 1 is empty. The count of 1 for the medal popup below therefore belongs to cell 0 alone.
    driver_.Click(Cell(panel, 1));
    driver_.Click(Part(panel, "btnInfo"));
    EXPECT_EQ(Opened("UI_Popup_Generic", "UI_Popup_Medal_Info"), 1);
    EXPECT_EQ(Opened("UI_Popup_Generic", "UI_Popup_Medal_Probability_Info"), 1);

    driver_.Click(Part(panel, "btnClose"));
    // Lets the close transition finish before the panel is expected to be gone.
    Seconds(1);
    EXPECT_EQ(ui_.GetPanel<UI_Panel_Medal>(), nullptr);
}

}  // namespace
}  // namespace quorbit
