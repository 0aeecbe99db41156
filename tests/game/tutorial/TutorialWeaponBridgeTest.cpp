/*
 * Checks the static bridge through which weapon screens tell the tutorial about draws, merges and
 * equips, and hand it the objects to point at. The fixture subscribes to the three success events
 * and notes which one fired together with the last merged id at that moment. The bridge's targets
 * and the player's data are shared static state, so a test sets up what it needs before reporting.
 */
#include "tutorial/TutorialWeaponBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save/ProcessPlayerData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "progression/ItemText.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace quorbit {
namespace {

using engine::GameObject;
using testing_support::UiDriver;

class TutorialWeaponBridgeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The id is read inside the handler, so the merge entry proves that the bridge stores the
        // id before it raises the event. Capturing the event's address lets one handler serve the
        // three events.
        for (auto* event : {&TutorialWeaponBridge::DrawSucceeded(), &TutorialWeaponBridge::MergeSucceeded(),
                            &TutorialWeaponBridge::EquipSucceeded()})
            event->Add([this, event] { heard_.push_back({event, TutorialWeaponBridge::LastMergedWeaponId()}); });
    }
    static void Own(std::int32_t id) {
        ProcessPlayerData().OwnedWeapons.Add(EncodeWeapon({id, WeaponGrade::C, WeaponType::Projectile}));
    }

    struct Heard {
        // Events are told apart by address, which works because the bridge's accessors return
        // references to the same static objects each time.
        const engine::Event<>* event;
        std::int32_t lastMerged;
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard_;
};

TEST_F(TutorialWeaponBridgeTest, EachReportRaisesItsEventAndAMergeRecordsTheHighestOwnedIdFirst) {
    // The ids go in out of order, so the highest, 11, is neither the first nor the last one owned.
    Own(3);
    Own(11);
    Own(5);
    TutorialWeaponBridge::ReportDrawSucceeded();
    TutorialWeaponBridge::ReportMergeSucceeded();
    // Gaining 12 after the merge must not alter the recorded id: the equip report still sees 11,
    // because the id is worked out when a merge is reported.
    Own(12);
    TutorialWeaponBridge::ReportEquipSucceeded();

    EXPECT_EQ(heard_, (std::vector<Heard>{{&TutorialWeaponBridge::DrawSucceeded(), 0},
                                          {&TutorialWeaponBridge::MergeSucceeded(), 11},
                                          {&TutorialWeaponBridge::EquipSucceeded(), 11}}));
}

TEST_F(TutorialWeaponBridgeTest, TargetsAreKeptUntilClearedAndADestroyedSlotDropsOut) {
    GameObject& canvas = UiDriver::CreateCanvas("Canvas");
    GameObject& draw = UiDriver::CreateImage("btnDraw", canvas);
    GameObject& grid = UiDriver::CreateImage("Grid", canvas);
    std::vector<GameObject*> slots = {&UiDriver::CreateImage("Slot0", canvas), &UiDriver::CreateImage("Slot1", canvas),
                                      &UiDriver::CreateImage("Slot2", canvas)};
    TutorialWeaponBridge::SetDrawTarget(draw.GetComponent<engine::RectTransform>());
    TutorialWeaponBridge::RefreshTargets(grid.GetComponent<engine::RectTransform>(), slots);
    // The local vector keeps its pointer to the destroyed slot, so from here on just entries 0 and
    // 2 are used. The bridge has to leave the dead slot out and keep the order of the others.
    engine::SceneGraph::Destroy(slots[1]);
    Frames(1);

    EXPECT_EQ(TutorialWeaponBridge::DrawTarget(), draw.GetComponent<engine::RectTransform>());
    EXPECT_EQ(TutorialWeaponBridge::Grid(), grid.GetComponent<engine::RectTransform>());
    EXPECT_EQ(TutorialWeaponBridge::Slots(), (std::vector<GameObject*>{slots[0], slots[2]}));

    TutorialWeaponBridge::ClearTargets();
    EXPECT_EQ(TutorialWeaponBridge::DrawTarget(), nullptr);
    EXPECT_EQ(TutorialWeaponBridge::Grid(), nullptr);
    EXPECT_TRUE(TutorialWeaponBridge::Slots().empty());
}

}  // namespace
}  // namespace quorbit
