// The engine screen over its shipped template and the real engine model: the drop paths, both draws, merge,
// equip, unequip and the dex through the input stream, and what a later enable redraws.
#include "ui/panels/UI_Panel_Engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "WeaponEngineScreenFixture.h"
#include "core/currency/EngineCoins.h"
#include "core/currency/Stars.h"
#include "core/data/rows/EngineRow.h"
#include "progression/Engines.h"
#include "progression/Weapon.h"
#include "ui/panels/UI_Panel_EngineDex.h"
#include "ui/panels/UI_Panel_Weapon.h"
#include "ui/popups/UI_CurrencyActionButton.h"

namespace quorbit {
namespace {

using G = WeaponGrade;
using testing_support::UiDriver;

// B is the top grade.
constexpr const char* kEngines =
    "Name,Localize,Grade,GoldMultiplier,MoveSpeed\nSpark_D,engine_1,D,10,4\nSpark_C,engine_1,C,20,6\n"
    "Spark_B,engine_1,B,40,8\n";

class UI_Panel_EngineTest : public testing_support::WeaponEngineScreenFixture {
protected:
    void SetUp() override {
        WeaponEngineScreenFixture::SetUp();
        SetTable<EngineRow>("Engine", kEngines);
    }

    // Replaces the whole engine state, so cases can share one open panel. The lists are cleared
    // and the id counter is reset before anything is added; otherwise engines or ids of an earlier
    // case would show up in the next summary. It writes to the save data directly, so a caller
    // with an open panel refreshes it afterwards.
    static void Arrange(const std::vector<Owned>& engines, const std::vector<std::string>& equipped) {
        Data().OwnedEngines.Clear();
        Data().EquippedEngines.Clear();
        Data().EngineInventorySlots.Clear();
        Data().EngineNextId.SetValue(0);
        for (const Owned& engine : engines) OwnEngine(engine.id, engine.grade, engine.cell);
        for (const std::string& id : equipped) Data().EquippedEngines.Add(id);
    }
    // The text lists the equipped ids in slot order, then the filled cells as cell:id and grade.
    // "slots 1 | cells 5:3D" means engine 1 is equipped and engine 3, grade D, lies in cell 5.
    static std::string Summary() { return WeaponEngineScreenFixture::Summary<Engines>(Engines::Equipped()); }
    // The shipped screen with its star and engine-coin draw buttons renamed.
    void ShipDrawButtons(const std::string& star, const std::string& coin) {
        std::string text = ShippedText("Prefabs/UI/Panel/UI_Panel_Engine");
        // The searched names include their quotes, so a longer name that merely contains one is
        // not matched. Only the first occurrence is replaced, and a name absent from the template
        // makes replace throw. Call this before the screen is opened, as it changes the template
        // and not a live panel.
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"\"btnStarDraw\"", star},
                                       std::pair<std::string, std::string>{"\"btnEngineDraw\"", coin}})
            text.replace(text.find(from), from.size(), "\"" + to + "\"");
        assets_.Set("Prefabs/UI/Panel/UI_Panel_Engine", text, ".json");
    }
};

TEST_F(UI_Panel_EngineTest, EveryDropIsOneModelMove) {
    using F = WeaponEngineScreenFixture;
    // Each entry is id, grade and cell; -1 stands for no cell, as engine 1 is equipped in most
    // cases. Merging 2 and 3, both D, removes them and leaves a C with the next id, 5, in the
    // target's cell. Different grades swap places, and two top-grade engines stay where they are.
    // A drop on the third slot fills the second when one engine is equipped, and engine 4 dropped
    // on slot 0 sends engine 1 to cell 6, which 4 has left.
    const std::vector<Owned> one{{1, G::D, -1}, {2, G::D, 3}, {3, G::D, 5}, {4, G::C, 6}};
    const std::vector<DropCase> cases{
        {"onto the third slot with one equipped", one, {"1"}, 2, F::Slot(2), "slots 1 2 | cells 5:3D 6:4C"},
        {"onto the occupied slot 0", one, {"1"}, 4, F::Slot(0, 1), "slots 4 | cells 3:2D 5:3D 6:1D"},
        {"onto a cell of its grade", one, {"1"}, 2, F::Cell(5, 3), "slots 1 | cells 5:5C 6:4C"},
        {"onto a cell of another grade", one, {"1"}, 2, F::Cell(6, 4), "slots 1 | cells 3:4C 5:3D 6:2D"},
        {"onto an item of its grade", one, {"1"}, 2, F::ItemOnly(3), "slots 1 | cells 3:5C 6:4C"},
        {"top grades onto each other", {{1, G::B, 0}, {2, G::B, 1}}, {}, 1, F::Cell(1, 2), "slots | cells 0:1B 1:2B"},
        {"the only equipped one onto an empty cell", one, {"1"}, 1, F::Cell(9), "slots | cells 3:2D 5:3D 6:4C 9:1D"},
        {"an equipped one onto an occupied cell", one, {"1"}, 1, F::Cell(6, 4), "slots 4 | cells 3:2D 5:3D 6:1D"},
        {"over nothing", one, {"1"}, 2, std::nullopt, "slots 1 | cells 3:2D 5:3D 6:4C"},
    };
    UI_Panel_Engine& panel = Open<UI_Panel_Engine>();
    for (const DropCase& drop : cases) {
        SCOPED_TRACE(drop.name);
        Arrange(drop.items, drop.equipped);
        // Arrange changed the data behind the panel's back, so the panel is brought up to date
        // before the drop. OnDropped is called directly, which tests the drop rules without the
        // input stream.
        panel.Refresh();
        panel.OnDropped(drop.dragged, drop.target);
        EXPECT_EQ(Summary(), drop.expected);
    }
}

TEST_F(UI_Panel_EngineTest, APlayerDrawsWithBothCurrenciesMergesEquipsUnequipsAndOpensTheDex) {
    // The amounts equal one draw of each kind, so both balances must end at exactly 0.
    Stars::Add(50);
    EngineCoins::Add(30);
    Open<UI_Panel_Engine>();

    driver_.Click(Named("btnStarDraw"));
    driver_.Click(Named("btnEngineDraw"));
    EXPECT_EQ(Summary(), "slots | cells 0:1D 1:2D");
    EXPECT_EQ(Stars::Amount(), 0);
    EXPECT_EQ(EngineCoins::Amount(), 0);

    // Engines 1 and 2 are both D, so the drag merges them into engine 3, a C, in the target cell
    // 1.
    driver_.Drag(CellAt(0), CellAt(1), 8);
    EXPECT_EQ(Summary(), "slots | cells 1:3C");
    // A drop on the third slot with none equipped lands in the first.
    driver_.Drag(CellAt(1), Named("UI_Button_EngineSlot_2"), 8);
    EXPECT_EQ(Summary(), "slots 3 | cells");
    // A tap on a filled slot does nothing; its unequip button works for the last engine.
    driver_.Click(Named("UI_Button_EngineSlot_0"));
    EXPECT_EQ(Summary(), "slots 3 | cells");
    driver_.Click(*Named("UI_Button_EngineSlot_0").FindDescendant("btnUnequip"));
    EXPECT_EQ(Summary(), "slots | cells 0:3C");

    driver_.Click(Named("btnDictionary"));
    EXPECT_NE(ui_.GetPanel<UI_Panel_EngineDex>(), nullptr);
}

TEST_F(UI_Panel_EngineTest, ALaterEnableRedrawsOnlyTheDrawButtons) {
    // One engine leaves fifteen of the sixteen cells free, so the draw button starts enabled, even
    // though this test adds no stars.
    Arrange({{1, G::D, 0}}, {});
    UI_Panel_Engine& panel = Open<UI_Panel_Engine>();
    auto* draw = Named("btnStarDraw").GetComponent<UI_CurrencyActionButton>();
    ASSERT_TRUE(draw->Button()->Interactable());

    panel.GetGameObject().SetActive(false);
    // Ids 2 to 16 go to cells 1 to 15 and fill the inventory while the panel is inactive. The
    // change raised now must not reach the cells.
    for (std::int32_t id = 2; id <= 16; ++id) OwnEngine(id, G::D, id - 1);
    Engines::Changed().Raise();
    panel.GetGameObject().SetActive(true);

    EXPECT_FALSE(draw->Button()->Interactable());
    // The cells keep their picture: the second cell still shows empty.
    EXPECT_TRUE(CellAt(1).FindDescendant("txtEmpty")->ActiveSelf());
    // With the panel active again, the same event does redraw the cells, so the second cell now
    // shows its engine.
    Engines::Changed().Raise();
    EXPECT_FALSE(CellAt(1).FindDescendant("txtEmpty")->ActiveSelf());
}

// Two reasons for refusal, a full inventory and a used-up id counter, are tried with both
// currencies. The balance is ample each time, so the refusal cannot come from a shortage.
TEST_F(UI_Panel_EngineTest, ARefusedPaidDrawCostsNothingAndSavesNothing) {
    struct Case {
        const char* name;
        const char* button;
        void (*arrange)();
    };
    const Case cases[] = {
        {"stars, full inventory", "btnStarDraw",
         [] {
             for (std::int32_t id = 1; id <= 16; ++id) OwnEngine(id, G::D, id - 1);
         }},
        {"engine coins, full inventory", "btnEngineDraw",
         [] {
             for (std::int32_t id = 1; id <= 16; ++id) OwnEngine(id, G::D, id - 1);
         }},
        {"stars, no id left", "btnStarDraw",
         [] { Data().EngineNextId.SetValue(std::numeric_limits<std::int32_t>::max()); }},
        {"engine coins, no id left", "btnEngineDraw",
         [] { Data().EngineNextId.SetValue(std::numeric_limits<std::int32_t>::max()); }},
    };
    UI_Panel_Engine& panel = Open<UI_Panel_Engine>();
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.name);
        // Clears the previous case first, including an id counter left at its maximum.
        Arrange({}, {});
        refused.arrange();
        // Adding the difference brings the balance to exactly 100, whatever it was before.
        Stars::Add(100 - Stars::Amount());
        EngineCoins::Add(100 - EngineCoins::Amount());
        panel.Refresh();
        // Cleared after the setup, so that the journal holds nothing but what the draw itself
        // causes.
        journal_.clear();
        const std::vector<std::string> owned = Texts(Data().OwnedEngines);

        // Called directly because a full inventory disables the button, and a tap would then not
        // reach the spending code.
        Named(refused.button).GetComponent<UI_CurrencyActionButton>()->SpendAndExecute();
        EXPECT_EQ(Stars::Amount(), 100);
        EXPECT_EQ(EngineCoins::Amount(), 100);
        EXPECT_EQ(Texts(Data().OwnedEngines), owned);
        EXPECT_TRUE(journal_.empty()) << "saved";
    }
}

TEST_F(UI_Panel_EngineTest, ALoneBtnDrawIsTheEngineCoinDraw) {
    // With the star button renamed to btnSpare, the screen has no btnStarDraw, and btnDraw takes
    // the role of the engine-coin draw.
    ShipDrawButtons("btnSpare", "btnDraw");
    EngineCoins::Add(100);
    Open<UI_Panel_Engine>();
    driver_.Click(Named("btnDraw"));
    EXPECT_EQ(EngineCoins::Amount(), 100 - Engines::EngineCoinDrawCost());
    EXPECT_EQ(Summary(), "slots | cells 0:1D");
}

TEST_F(UI_Panel_EngineTest, BtnDrawBesideAStarDrawIsIgnored) {
    // The star button keeps its name here and only the coin button becomes btnDraw. Tapping it
    // must neither spend nor draw, while the star draw beside it still works.
    ShipDrawButtons("btnStarDraw", "btnDraw");
    Stars::Add(100);
    EngineCoins::Add(100);
    Open<UI_Panel_Engine>();
    driver_.Click(Named("btnDraw"));
    EXPECT_EQ(EngineCoins::Amount(), 100);
    EXPECT_EQ(Summary(), "slots | cells");
    driver_.Click(Named("btnStarDraw"));
    EXPECT_EQ(Stars::Amount(), 100 - Engines::StarDrawCost());
}

TEST_F(UI_Panel_EngineTest, TheShippedScreensBindEveryPartAndPlaceEachTargetApartOnScreen) {
    for (const char* screen : {"weapon", "engine"}) {
        SCOPED_TRACE(screen);
        // The log keeps growing over both rounds, so the check compares the error count before and
        // after opening instead of expecting zero.
        const int errors = static_cast<int>(log_.Messages(engine::LogLevel::Error).size());
        // The cast gives both branches the common base type that the conditional needs; only the
        // chosen screen is opened.
        halvicorn::UI_Panel& panel = std::string(screen) == "weapon"
                                         ? static_cast<halvicorn::UI_Panel&>(Open<UI_Panel_Weapon>())
                                         : Open<UI_Panel_Engine>();
        EXPECT_EQ(static_cast<int>(log_.Messages(engine::LogLevel::Error).size()), errors);

        const std::string slot =
            std::string("UI_Button_") + (std::string(screen) == "weapon" ? "Weapon" : "Engine") + "Slot_";
        // Three slots and sixteen cells make nineteen centres. Each must lie inside 1080 by 1920,
        // and every pair must be more than 100 units apart, so a drop aimed at one target is not
        // close to another.
        std::vector<engine::Vector2> centres;
        for (int i = 0; i < 3; ++i) centres.push_back(UiDriver::CenterOf(Named(slot + std::to_string(i))));
        for (int i = 0; i < 16; ++i) centres.push_back(UiDriver::CenterOf(CellAt(i)));
        for (std::size_t a = 0; a < centres.size(); ++a) {
            EXPECT_TRUE(centres[a].x > 0 && centres[a].x < 1080 && centres[a].y > 0 && centres[a].y < 1920) << a;
            for (std::size_t b = a + 1; b < centres.size(); ++b)
                EXPECT_GT((centres[a] - centres[b]).Magnitude(), 100.0f) << a << " and " << b;
        }
        // Closes this screen before the next round, which looks up its parts by name.
        static_cast<GamePanel&>(panel).CloseImmediately();
        Settle();
    }
}

}  // namespace
}  // namespace quorbit
