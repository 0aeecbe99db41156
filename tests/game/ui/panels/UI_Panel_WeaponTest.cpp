// The weapon screen over its shipped template and the real weapon model: every drop path, taps and drags
// through the input stream, and the save read back from disk.
#include "ui/panels/UI_Panel_Weapon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "WeaponEngineScreenFixture.h"
#include "core/currency/Stars.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneGraph.h"
#include "engine/ui/Button.h"
#include "framework/ui/UI_Text.h"
#include "progression/Weapon.h"
#include "progression/Weapons.h"
#include "tutorial/TutorialWeaponBridge.h"
#include "ui/drag/DragMergeItem.h"
#include "ui/drag/DragMergeRegistry.h"
#include "ui/popups/UI_CurrencyActionButton.h"

namespace quorbit {
namespace {

using G = WeaponGrade;
using testing_support::UiDriver;

// Runs the weapon screen against real player data. A test writes weapons into the document with
// Arrange, opens the panel, acts through OnDropped or simulated input, and compares one line of
// text built from the model. SetUp subscribes to the tutorial bridge, and each success event adds
// a letter to reports_, which Summary appends and then empties. Arrange bypasses the panel, so it
// has to come before Open or be followed by Refresh.
class UI_Panel_WeaponTest : public testing_support::WeaponEngineScreenFixture {
protected:
    void SetUp() override {
        WeaponEngineScreenFixture::SetUp();
        // Letters are added in the order the events fire, so two draws read "DD" and a doubled or
        // unexpected report breaks the comparison.
        TutorialWeaponBridge::EquipSucceeded().Add([this] { reports_ += "E"; });
        TutorialWeaponBridge::MergeSucceeded().Add([this] { reports_ += "M"; });
        TutorialWeaponBridge::DrawSucceeded().Add([this] { reports_ += "D"; });
    }

    // Replaces every weapon: the owned ones, then the equipped ids in slot order.
    static void Arrange(const std::vector<Owned>& weapons, const std::vector<std::string>& equipped) {
        Data().OwnedWeapons.Clear();
        Data().EquippedWeapons.Clear();
        // Cells are stored by weapon id and OwnWeapon writes one only for a cell of 0 or more.
        // Since ids repeat between cases, an old entry would otherwise give an equipped weapon a
        // cell.
        Data().WeaponInventorySlots.Clear();
        // OwnWeapon only ever raises this counter, so it must restart at 0. After four weapons it
        // stands at 4 and the next merge result gets id 5, which the expected texts rely on.
        Data().WeaponNextId.SetValue(0);
        for (const Owned& weapon : weapons) OwnWeapon(weapon.id, weapon.grade, weapon.cell);
        for (const std::string& id : equipped) Data().EquippedWeapons.Add(id);
    }
    // The model's slots and cells, then the tutorial reports since the last call.
    std::string Summary() {
        std::string text = WeaponEngineScreenFixture::Summary<Weapons>(Weapons::EquippedSlots()) + " | " + reports_;
        reports_.clear();
        return text;
    }

    std::string reports_;
};

TEST_F(UI_Panel_WeaponTest, EveryDropIsOneModelMoveAndOnlyEquipsAndMergesReachTheTutorial) {
    using F = WeaponEngineScreenFixture;
    const std::vector<Owned> pair{{1, G::D, -1}, {2, G::D, 3}};
    const std::vector<Owned> four{{1, G::D, -1}, {2, G::D, 3}, {3, G::D, 5}, {4, G::C, 6}};
    // Each row gives the weapons, the equipped ids, the dragged id, the target and the expected
    // text. Merging 2 into 3 uses up both and makes 5, one grade higher: a cell target puts it in
    // the target's cell 5, an item-only target in the dragged weapon's cell 3. Different grades
    // swap cells, while two top grades stay put. Unequipping slot 0 of two moves the other weapon
    // up, and the last equipped weapon cannot leave. Swapping an equipped weapon with a stored one
    // reports nothing, although it fills a slot.
    const std::vector<DropCase> cases{
        {"onto the empty slot 1", pair, {"1"}, 2, F::Slot(1), "slots 1 2 0 | cells | E"},
        {"onto the occupied slot 0", pair, {"1"}, 2, F::Slot(0, 1), "slots 2 0 0 | cells 3:1D | E"},
        {"onto a cell of its grade", four, {"1"}, 2, F::Cell(5, 3), "slots 1 0 0 | cells 5:5C 6:4C | M"},
        {"onto a cell of another grade", four, {"1"}, 2, F::Cell(6, 4), "slots 1 0 0 | cells 3:4C 5:3D 6:2D | "},
        {"onto an item of its grade", four, {"1"}, 2, F::ItemOnly(3), "slots 1 0 0 | cells 3:5C 6:4C | M"},
        {"top grades onto each other",
         {{1, G::D, -1}, {2, G::ZZZ, 0}, {3, G::ZZZ, 1}},
         {"1"},
         2,
         F::Cell(1, 3),
         "slots 1 0 0 | cells 0:2ZZZ 1:3ZZZ | "},
        {"the only equipped one onto an empty cell", pair, {"1"}, 1, F::Cell(7), "slots 1 0 0 | cells 3:2D | "},
        {"slot 0 of two onto an empty cell",
         {{1, G::D, -1}, {2, G::C, -1}},
         {"1", "2"},
         1,
         F::Cell(7),
         "slots 2 0 0 | cells 7:1D | "},
        {"an equipped one onto an occupied cell",
         {{1, G::D, -1}, {2, G::D, -1}, {3, G::B, 4}},
         {"1", "2"},
         2,
         F::Cell(4, 3),
         "slots 1 3 0 | cells 4:2D | "},
        {"an equipped one onto an item of its grade",
         {{1, G::D, -1}, {2, G::D, -1}, {3, G::D, 0}},
         {"1", "2"},
         2,
         F::ItemOnly(3),
         "slots 1 2 0 | cells 0:3D | "},
        {"back onto its own cell", pair, {"1"}, 2, F::Cell(3), "slots 1 0 0 | cells 3:2D | "},
        {"over nothing", pair, {"1"}, 2, std::nullopt, "slots 1 0 0 | cells 3:2D | "},
        {"onto a slot past the third", pair, {"1"}, 2, F::Slot(3), "slots 1 0 0 | cells 3:2D | "},
    };
    UI_Panel_Weapon& panel = Open<UI_Panel_Weapon>();
    for (const DropCase& drop : cases) {
        SCOPED_TRACE(drop.name);
        Arrange(drop.items, drop.equipped);
        // The panel is opened once for all rows, so it has to reread the data that Arrange has
        // just replaced.
        panel.Refresh();
        reports_.clear();
        // Calling the handler directly allows targets that a pointer might not reach, such as slot
        // index 3 or no target at all.
        panel.OnDropped(drop.dragged, drop.target);
        EXPECT_EQ(Summary(), drop.expected);
    }
}

TEST_F(UI_Panel_WeaponTest, APlayerDrawsMergesAndEquipsAndTheSaveOnDiskHoldsIt) {
    Arrange({{1, G::D, -1}}, {"1"});
    Stars::Add(100);
    Open<UI_Panel_Weapon>();
    engine::GameObject& draw = Named("btnDraw");

    driver_.Click(draw);
    driver_.Click(draw);
    // The new weapons take ids 2 and 3, following the arranged 1, and fill the lowest free cells.
    EXPECT_EQ(Summary(), "slots 1 0 0 | cells 0:2D 1:3D | DD");
    EXPECT_EQ(Stars::Amount(), 100 - 2 * Weapons::DrawCost());

    // Two draws at 40 leave 20 of the 100 stars, too few for a third, so this tap asks for the
    // shortage popup and the balance stays as it was.
    driver_.Click(draw);
    EXPECT_EQ(Opened("UI_Popup_Currency_Shortage_Star"), 1);
    EXPECT_EQ(Stars::Amount(), 20);

    // Weapons 2 and 3 are both grade D, so they become weapon 4 of grade C in the target's cell 1.
    // The next drag equips that result.
    driver_.Drag(CellAt(0), CellAt(1), 8);
    EXPECT_EQ(Summary(), "slots 1 0 0 | cells 1:4C | M");
    driver_.Drag(CellAt(1), Named("UI_Button_WeaponSlot_1"), 8);
    EXPECT_EQ(Summary(), "slots 1 4 0 | cells | E");
    driver_.Click(Named("btnClose"));
    // The panel is looked up only after the closing transition has had time to finish.
    Settle();
    EXPECT_EQ(ui_.GetPanel<UI_Panel_Weapon>(), nullptr);

    // Drops the state held in memory, so the checks below read what was saved and not what the
    // test left behind.
    engine::Engine::ResetStatics();
    EXPECT_EQ(Data().Diamonds.Value(), 20);
    // Each text is id, grade and type: "4|1|0" is weapon 4 of grade C, the second grade. Weapons 2
    // and 3 are gone because the merge used them up.
    EXPECT_EQ(Texts(Data().OwnedWeapons), (std::vector<std::string>{"1|0|0", "4|1|0"}));
    EXPECT_EQ(Texts(Data().EquippedWeapons), (std::vector<std::string>{"1", "4"}));
    // Weapon 4 gave up its cell when it was equipped, and weapon 1 never had one.
    EXPECT_EQ(Data().WeaponInventorySlots.Count(), 0);
}

TEST_F(UI_Panel_WeaponTest, ItsButtonsSlotsAndCellsOpenTheirPopupsButNotTheClickThatEndsADrag) {
    Arrange({{1, G::D, -1}, {2, G::D, -1}, {3, G::D, 4}}, {"1", "2"});
    Open<UI_Panel_Weapon>();
    const auto opened = [this](const std::string& popup) {
        // A popup without a template leaves this error in the log, so counting the errors counts
        // the attempts to open it. The type is UI_Popup_Generic for all of these, and only the
        // quoted name tells them apart.
        return log_.Count("[UIManager] OpenPopupPrefab<UI_Popup_Generic>('" + popup + "'): prefab not found.");
    };
    const struct {
        const char* tapped;
        const char* popup;
    } taps[] = {{"btnInfo", "UI_Popup_Probability_Info"},
                {"btnDictionary", "UI_Popup_Weapon_Dictionary"},
                {"UI_Button_WeaponSlot_0", "UI_Popup_Weapon_Info"},
                {"UI_Button_WeaponSlot_1", "UI_Popup_Weapon_Info"},
                {"UI_DexCell_04", "UI_Popup_Weapon_Info"}};
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.tapped);
        // The log keeps growing and three of the taps lead to the same popup, so each tap is
        // measured by the increase.
        const int before = opened(tap.popup);
        driver_.Click(Named(tap.tapped));
        EXPECT_EQ(opened(tap.popup), before + 1);
    }

    // Released over nothing: the weapon stays, and the release is no click.
    const int before = opened("UI_Popup_Weapon_Info");
    // Slot 1 holds weapon 2 and a tap on it opened the info popup above, so an unchanged count
    // shows that the release was not taken for a tap.
    driver_.Drag(Named("UI_Button_WeaponSlot_1"), Named("btnDim"), 8);
    EXPECT_EQ(opened("UI_Popup_Weapon_Info"), before);
    EXPECT_EQ(Texts(Data().EquippedWeapons), (std::vector<std::string>{"1", "2"}));
}

TEST_F(UI_Panel_WeaponTest, ASlotDragCarriesAGhostDrawnLikeTheWeaponsCellAndLeavesTheSlotEmpty) {
    Arrange({{1, G::D, -1}, {2, G::C, -1}}, {"1", "2"});
    UI_Panel_Weapon& panel = Open<UI_Panel_Weapon>();
    engine::GameObject& slot = Named("UI_Button_WeaponSlot_1");
    std::string seen;
    // The ghost and the emptied slot are looked at from inside the drag's start event, because
    // after the drop the slot is empty for another reason: its weapon has moved.
    slot.GetComponent<DragMergeItem>()->DragStarted().Add([&] {
        const engine::GameObject* ghost = UiDriver::Require("@UIRoot").FindDescendant("UI_DexCell_DragGhost");
        // Without a ghost, seen stays empty and the comparison below fails instead of a null
        // pointer being used.
        if (!ghost) return;
        seen = std::string(ghost->ActiveInHierarchy() ? "shown " : "hidden ") +
               ghost->FindDescendant("txtRank")->GetComponent<halvicorn::UI_Text>()->Text().value_or("") +
               (slot.FindDescendant("txtEmpty")->ActiveSelf() ? ", slot empty" : ", slot full");
    });

    driver_.Drag(slot, CellAt(5), 8);
    EXPECT_EQ(seen, "shown C, slot empty");
    // Weapon 2 may leave its slot because weapon 1 stays equipped.
    EXPECT_EQ(Summary(), "slots 1 0 0 | cells 5:2C | ");
    EXPECT_EQ(panel.SlotAt(1)->HasItem(), false);
}

TEST_F(UI_Panel_WeaponTest, ACellDragCarriesAGhostThatLooksLikeTheCellAndLogsNothing) {
    Arrange({{1, G::D, -1}, {2, G::C, 3}, {3, G::C, 5}}, {"1"});
    Open<UI_Panel_Weapon>();
    engine::GameObject& cell = CellAt(3);
    // Taken before the drag, since the merge empties cell 3.
    const std::string drawn = Look(cell);
    std::string carried;
    cell.GetComponent<DragMergeItem>()->DragStarted().Add([&] {
        engine::GameObject* ghost = UiDriver::Require("@UIRoot").FindDescendant("UI_DexCell_DragGhost");
        carried = ghost ? Look(*ghost) : "no ghost";
    });

    // Discards whatever opening the screen logged, so that only messages from the drag count.
    log_.Clear();
    // The press lands on the child btnCell while the drag item sits on the cell itself, so the
    // drag has to be picked up from the child.
    driver_.Drag(*cell.FindDescendant("btnCell"), *CellAt(5).FindDescendant("btnCell"), 8);
    EXPECT_EQ(log_.Messages(), std::vector<std::string>{});
    EXPECT_EQ(carried, drawn);
    // Two blank looks would also be equal; this makes sure the cell really showed its grade.
    EXPECT_NE(drawn.find("txtRank 'C'"), std::string::npos) << drawn;
    EXPECT_EQ(Summary(), "slots 1 0 0 | cells 5:4B | M");
}

TEST_F(UI_Panel_WeaponTest, TheOnlyEquippedWeaponShowsAnUnequipButtonThatCannotBePressed) {
    Arrange({{1, G::D, -1}, {2, G::D, 0}}, {"1"});
    UI_Panel_Weapon& panel = Open<UI_Panel_Weapon>();
    engine::GameObject& unequip = *Named("UI_Button_WeaponSlot_0").FindDescendant("btnUnequip");
    EXPECT_TRUE(unequip.ActiveInHierarchy());
    EXPECT_FALSE(unequip.GetComponent<engine::Button>()->Interactable());

    // Equipping weapon 2 makes two equipped, so either may now be taken off and the button becomes
    // pressable.
    panel.OnDropped(2, Slot(1));
    EXPECT_TRUE(unequip.GetComponent<engine::Button>()->Interactable());
    driver_.Click(unequip);
    // Taking off weapon 1 leaves weapon 2 first in the list.
    EXPECT_EQ(Texts(Data().EquippedWeapons), (std::vector<std::string>{"2"}));
}

TEST_F(UI_Panel_WeaponTest, AFullInventoryOrNoIdLeftRefusesTheDrawAndCostsNothing) {
    struct Case {
        const char* name;
        void (*arrange)();
    };
    const Case cases[] = {
        {"full inventory",
         [] {
             // Ids 2 to 17 are sixteen weapons in cells 0 to 15, which fills the inventory.
             for (std::int32_t id = 2; id <= 17; ++id) OwnWeapon(id, G::D, id - 2);
         }},
        {"no id left", [] { Data().WeaponNextId.SetValue(std::numeric_limits<std::int32_t>::max()); }},
    };
    UI_Panel_Weapon& panel = Open<UI_Panel_Weapon>();
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.name);
        Arrange({{1, G::D, -1}}, {"1"});
        // Runs after Arrange, which would otherwise wipe the extra weapons and reset the id
        // counter.
        refused.arrange();
        // Brings the balance to exactly 100 whatever the previous case left, so a lack of stars
        // cannot be the reason for the refusal.
        Stars::Add(100 - Stars::Amount());
        panel.Refresh();
        // Cleared once the setup is done, so any entry found later was caused by the draw.
        journal_.clear();
        reports_.clear();
        const std::vector<std::string> owned = Texts(Data().OwnedWeapons);

        auto* draw = Named("btnDraw").GetComponent<UI_CurrencyActionButton>();
        // The button's tap, past its not-pressable look: a full inventory stops at the button's own rule,
        // no id left at the model's refused draw.
        draw->SpendAndExecute();
        EXPECT_EQ(Stars::Amount(), 100);
        EXPECT_EQ(Texts(Data().OwnedWeapons), owned);
        EXPECT_TRUE(journal_.empty()) << "saved";
        EXPECT_EQ(reports_, "");
        EXPECT_EQ(Opened("UI_Popup_Currency_Shortage_Star"), 0);
    }
}

TEST_F(UI_Panel_WeaponTest, HidingTheScreenClearsTheTutorialTargets) {
    Arrange({{1, G::D, -1}}, {"1"});
    UI_Panel_Weapon& panel = Open<UI_Panel_Weapon>();
    ASSERT_NE(TutorialWeaponBridge::Grid(), nullptr);
    EXPECT_EQ(TutorialWeaponBridge::Slots().size(), 3u);
    EXPECT_NE(TutorialWeaponBridge::DrawTarget(), nullptr);

    engine::GameObject& slot = Named("UI_Button_WeaponSlot_0");
    // The registered target carries the weapon in the slot as well as the slot's index.
    EXPECT_EQ(DragMergeRegistry::Find(&slot), (DragMergeTarget{.SlotIndex = 0, .ItemId = 1}));
    panel.GetGameObject().SetActive(false);
    EXPECT_EQ(TutorialWeaponBridge::Grid(), nullptr);
    EXPECT_TRUE(TutorialWeaponBridge::Slots().empty());
    EXPECT_EQ(TutorialWeaponBridge::DrawTarget(), nullptr);
}

TEST_F(UI_Panel_WeaponTest, TheScreenGoingAwayUnregistersTheSlotsStillThereAfterOneWentFirst) {
    Arrange({{1, G::D, -1}, {2, G::D, -1}}, {"1", "2"});
    UI_Panel_Weapon& panel = Open<UI_Panel_Weapon>();
    engine::GameObject& kept = Named("UI_Button_WeaponSlot_0");
    ASSERT_TRUE(DragMergeRegistry::Find(&kept));

    // One slot goes first, so that the panel's own cleanup meets a slot that no longer exists.
    engine::SceneGraph::Destroy(&Named("UI_Button_WeaponSlot_1"));
    UiDriver::Frames(1);
    // This passes the panel component and not its game object, so the kept slot can still be
    // looked up afterwards.
    engine::SceneGraph::Destroy(&panel);
    UiDriver::Frames(1);
    EXPECT_EQ(DragMergeRegistry::Find(&kept), std::nullopt);
}

}  // namespace
}  // namespace quorbit
