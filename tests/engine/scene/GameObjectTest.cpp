/*
 * Exercises the engine's object tree: sibling order, activation, lookups, persistence, weak
 * handles and component searches. Each test builds a small tree with GameObject::Create, changes
 * it, and compares names, indices or pointers with values worked out by hand. The component types
 * declared first give the searches a class hierarchy to tell apart, and the probes let a test
 * count wake-ups or change the tree from inside one. Freeing an object waits for the frame to run,
 * so tests about dead handles call SceneGraph::Destroy and then Frame() before they look.
 */
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/scene/AnyRef.h"
#include "engine/scene/SceneGraph.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::SceneGraph;
using GameObjectTest = testing_support::EngineTest;

// A search for Weapon can be answered by a Weapon or by a Laser, while Shield shares only the
// Component base and must not turn up in one.
struct Weapon : engine::Component {};
struct Laser : Weapon {};
struct Shield : engine::Component {};
// Found by its type key alone: nothing can derive from it.
struct Beacon final : engine::Component {};

// Not a component itself, so a handle to it has to learn from the component behind it whether the
// target is still alive.
struct Aimable {
    virtual ~Aimable() = default;
    virtual int Range() const = 0;
};
// Aimable is the second base, so its part lies at another address than the Component part, and a
// handle conversion has to adjust the pointer. The range of 7 tells it apart from Sight's 3.
struct Turret : engine::Component, Aimable {
    int Range() const override { return 7; }
};
// Belongs to no GameObject: its lifetime is that of the shared pointers that hold it.
struct Sight final : Aimable {
    int Range() const override { return 3; }
};

// Runs a call from OnEnable, to act in the middle of an activation walk.
struct OnEnableProbe : engine::Component {
    // May stay empty, in which case the probe only counts. The count goes up before the call, so
    // it includes the enable that is running.
    std::function<void()> onEnable;
    int enables = 0;
    void OnEnable() override {
        ++enables;
        if (onEnable) onEnable();
    }
};

// Copies the names out in view order, so one comparison checks both which children are present and
// how they are ordered.
std::vector<std::string> Names(const engine::OwnedView<GameObject>& objects) {
    std::vector<std::string> names;
    for (const GameObject* o : objects) names.push_back(o->Name());
    return names;
}

TEST_F(GameObjectTest, SiblingIndexOrdersChildrenAndIsClamped) {
    GameObject& root = GameObject::Create("Root");
    GameObject& a = GameObject::Create("A", &root);
    GameObject::Create("B", &root);
    GameObject& c = GameObject::Create("C", &root);
    // Moving C from index 2 to 0 pushes A to 1 and B to 2.
    c.SetSiblingIndex(0);
    EXPECT_EQ(Names(root.Children()), (std::vector<std::string>{"C", "A", "B"}));
    // With three children the last index is 2, so 99 ends up there.
    a.SetSiblingIndex(99);
    EXPECT_EQ(Names(root.Children()), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(a.SiblingIndex(), 2);
    EXPECT_EQ(root.Child(0), &c);
    // An index past the end reads as null, so callers can probe without checking ChildCount first.
    EXPECT_EQ(root.Child(3), nullptr);
}

TEST_F(GameObjectTest, TakingChildrenOutKeepsTheOrderAndIndicesOfTheRest) {
    GameObject& holder = GameObject::Create("Holder");
    GameObject& other = GameObject::Create("Other");
    std::vector<GameObject*> kids;
    // Each child is named after its creation index, so the expected lists below read as the order
    // of kids.
    for (int i = 0; i < 6; ++i) kids.push_back(&GameObject::Create(std::to_string(i), &holder));
    // Removing 1 and 4 from 0 1 2 3 4 5 leaves 0 2 3 5. Kid 5 therefore drops from index 5 to 3,
    // and Child(2) is kid 3.
    kids[1]->SetParent(&other);
    kids[4]->SetParent(&other);
    EXPECT_EQ(holder.ChildCount(), 4);
    EXPECT_EQ(Names(holder.Children()), (std::vector<std::string>{"0", "2", "3", "5"}));
    EXPECT_EQ(kids[5]->SiblingIndex(), 3);
    EXPECT_EQ(holder.Child(2), kids[3]);

    // The holder goes from 0 2 3 5 to 2 3 5, then 5 2 3, then 5 2 3 1, because a returning child
    // is appended. The other parent goes from 1 4 to 1 4 0, then 4 0.
    kids[0]->SetParent(&other);
    kids[5]->SetSiblingIndex(0);
    kids[1]->SetParent(&holder);
    EXPECT_EQ(Names(holder.Children()), (std::vector<std::string>{"5", "2", "3", "1"}));
    EXPECT_EQ(kids[1]->SiblingIndex(), 3);
    EXPECT_EQ(Names(other.Children()), (std::vector<std::string>{"4", "0"}));
    EXPECT_EQ(kids[0]->SiblingIndex(), 1);
}

// A pool's holder: its children leave and come back in turn, and its slots close up while full.
TEST_F(GameObjectTest, AHolderWhoseChildrenComeAndGoInTurnKeepsTheirOrderAndIndices) {
    GameObject& holder = GameObject::Create("Holder");
    GameObject& other = GameObject::Create("Other");
    std::vector<GameObject*> kids;
    // Sixteen children and twenty rounds of three make 60 departures, so every child leaves and
    // returns at least three times.
    for (int i = 0; i < 16; ++i) kids.push_back(&GameObject::Create(std::to_string(i), &holder));
    std::vector<std::string> expected = Names(holder.Children());
    for (int round = 0; round < 20; ++round) {
        std::vector<GameObject*> taken;
        // The three are collected before any of them moves, since each departure shifts the
        // indices: after Child(0) leaves, Child(1) would be the third child and not the second.
        for (int i = 0; i < 3; ++i) taken.push_back(holder.Child(i));
        for (GameObject* kid : taken) kid->SetParent(&other);
        for (GameObject* kid : taken) kid->SetParent(&holder);
        // The model of the same step: the first three go to the end in unchanged order, so 0 1 2 3
        // ... 15 becomes 3 ... 15 0 1 2.
        std::rotate(expected.begin(), expected.begin() + 3, expected.end());
        ASSERT_EQ(Names(holder.Children()), expected) << "round " << round;
        // Checks the two directions against each other, position to child and child to position,
        // since the name list alone would not reveal a stale index.
        for (int i = 0; i < holder.ChildCount(); ++i) ASSERT_EQ(holder.Child(i)->SiblingIndex(), i);
    }
}

TEST_F(GameObjectTest, IndicesStayRightWhenAChildLeavesInTheMiddleOfAnActivationWalk) {
    GameObject& holder = GameObject::Create("Holder");
    // Switched off before the children exist, so adding the probes wakes nothing and all enables
    // happen in the one walk started below, after the callback is in place.
    holder.SetActive(false);
    std::vector<GameObject*> kids;
    for (int i = 0; i < 4; ++i) kids.push_back(&GameObject::Create(std::to_string(i), &holder));
    auto& leaver = kids[2]->AddComponent<OnEnableProbe>();
    auto& last = kids[3]->AddComponent<OnEnableProbe>();
    int lastIndex = -1;
    GameObject* second = nullptr;
    // Runs while the walk stands on kid 2. Once kid 0 is gone the children are 1 2 3, so kid 3
    // must read index 2 and Child(1) must be kid 2. A walk that simply went on to position 3 would
    // miss kid 3.
    leaver.onEnable = [&] {
        kids[0]->SetParent(nullptr);
        lastIndex = kids[3]->SiblingIndex();
        second = holder.Child(1);
    };
    holder.SetActive(true);
    EXPECT_EQ(lastIndex, 2);
    EXPECT_EQ(second, kids[2]);
    EXPECT_EQ(last.enables, 1) << "the walk neither skips nor repeats a child";
    EXPECT_EQ(Names(holder.Children()), (std::vector<std::string>{"1", "2", "3"}));
}

// Counts its wakes and enables.
struct WakeProbe : engine::Component {
    int wakes = 0, enables = 0;
    void Awake() override { ++wakes; }
    void OnEnable() override { ++enables; }
};

// The walk trusts what it read of the hierarchy only until a hook changes an active flag or a parent: what the
// hook left inactive neither wakes nor is enabled.
TEST_F(GameObjectTest, AnActivationWalkWakesNothingAHookLeavesInactiveByDeactivatingAnAncestorOrMovingThePartAway) {
    for (const bool moveAway : {false, true}) {
        SCOPED_TRACE(moveAway ? "moved under an inactive object" : "an ancestor deactivated");
        GameObject& top = GameObject::Create("Top");
        GameObject& asleep = GameObject::Create("Asleep");
        asleep.SetActive(false);
        GameObject& holder = GameObject::Create("Holder", &top);
        // Inactive while the probes are added, so none of them can wake before the walk that is
        // being tested.
        holder.SetActive(false);
        GameObject& first = GameObject::Create("First", &holder);
        GameObject& second = GameObject::Create("Second", &holder);
        // Added before the other probe on the same object, so its hook runs first. A component is
        // woken and enabled before the next one gets its turn; otherwise the neighbour would
        // already have counted a wake.
        auto& trigger = first.AddComponent<OnEnableProbe>();
        auto& beside = first.AddComponent<WakeProbe>();
        auto& below = second.AddComponent<WakeProbe>();
        // Both branches leave the holder's own flag on and make an ancestor inactive instead, so
        // the walk can't notice by looking at the holder alone.
        trigger.onEnable = [&] {
            if (moveAway)
                holder.SetParent(&asleep);
            else
                top.SetActive(false);
        };
        holder.SetActive(true);
        EXPECT_EQ(trigger.enables, 1);
        EXPECT_EQ(beside.wakes + beside.enables, 0);
        EXPECT_EQ(below.wakes + below.enables, 0);
        // Its own flag was not touched; it is inactive only through what lies above it.
        EXPECT_FALSE(second.ActiveInHierarchy());
    }
}

TEST_F(GameObjectTest, AViewWalksEveryChildOnceWhileChildrenLeaveAndIndicesAreRead) {
    GameObject& holder = GameObject::Create("Holder");
    for (int i = 0; i < 5; ++i) GameObject::Create(std::to_string(i), &holder);
    std::vector<std::string> walked;
    int indexOfTwo = -1;
    for (GameObject* child : holder.Children()) {
        walked.push_back(child->Name());
        // Child 0 leaves while the loop stands on 1, and the rest slide down by one. A loop that
        // counted positions would step from 1 to 2, find child 3 there and miss child 2.
        if (child->Name() == "1") holder.Child(0)->SetParent(nullptr);
        // Read in mid-walk on purpose: the index must already be 1 here, and asking for it must
        // not disturb the view.
        if (child->Name() == "2") indexOfTwo = child->SiblingIndex();
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(indexOfTwo, 1);
    EXPECT_EQ(Names(holder.Children()), (std::vector<std::string>{"1", "2", "3", "4"}));
}

TEST_F(GameObjectTest, ActiveInHierarchyFollowsEveryAncestor) {
    GameObject& root = GameObject::Create("Root");
    GameObject& child = GameObject::Create("Child", &root);
    // Clears only the root's flag. The child keeps its own, which is why ActiveSelf and
    // ActiveInHierarchy disagree below.
    root.SetActive(false);
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    // With the inactive ancestor gone, the child's own flag decides again, without a call to
    // SetActive.
    child.SetParent(nullptr);
    EXPECT_TRUE(child.ActiveInHierarchy());
}

TEST_F(GameObjectTest, LookupsByNameAndPath) {
    GameObject& root = GameObject::Create("Root");
    GameObject& panel = GameObject::Create("Panel", &root);
    GameObject& button = GameObject::Create("Button", &panel);
    GameObject& hiddenPanel = GameObject::Create("Hidden", &root);
    GameObject& hiddenButton = GameObject::Create("Button2", &hiddenPanel);
    // Button2 keeps its own flag and is inactive only through this parent, so Find has to judge by
    // the hierarchy and not by the object's own flag.
    hiddenPanel.SetActive(false);
    GameObject::Create("Label", &hiddenPanel);

    // The lookups run while the table is being filled, after the tree is complete; the loop only
    // compares, and prints the text of a row that fails.
    struct Case {
        const char* what;
        GameObject* found;
        GameObject* expected;
    };
    // Find looks through the whole scene but only at active objects. FindChild follows one path
    // segment per level and FindDescendant searches any depth, and both include inactive objects.
    // So "Button" misses from the root with FindChild, while "Panel/Button" finds it.
    const Case cases[] = {
        {"Find an active object deep down", GameObject::Find("Button"), &button},
        {"Find skips inactive objects", GameObject::Find("Button2"), nullptr},
        {"Find misses an unknown name", GameObject::Find("Nope"), nullptr},
        {"FindChild by name", root.FindChild("Panel"), &panel},
        {"FindChild by path", root.FindChild("Panel/Button"), &button},
        {"FindChild through an inactive child", root.FindChild("Hidden/Button2"), &hiddenButton},
        {"FindChild stops at a missing segment", root.FindChild("Nope/Button"), nullptr},
        {"FindChild sees only direct children", root.FindChild("Button"), nullptr},
        {"FindDescendant goes deep, inactive included", root.FindDescendant("Button2"), &hiddenButton},
        {"FindDescendant does not return itself", root.FindDescendant("Root"), nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(c.found, c.expected) << c.what;
}

TEST_F(GameObjectTest, PersistenceIsInheritedFromAnAncestor) {
    GameObject& root = GameObject::Create("Root");
    GameObject& child = GameObject::Create("Child", &root);
    EXPECT_FALSE(child.IsPersistent());
    root.SetPersistent(true);
    EXPECT_TRUE(child.IsPersistent());
    // The child had no persistence of its own, so leaving the persistent root ends it.
    child.SetParent(nullptr);
    EXPECT_FALSE(child.IsPersistent());
}

TEST_F(GameObjectTest, ParentingUnderADescendantIsRefused) {
    engine::LogCapture log;
    GameObject& root = GameObject::Create("Root");
    GameObject& child = GameObject::Create("Child", &root);
    // Accepting this would close a loop, root under child under root. The refusal has to leave
    // both parent links as they were.
    root.SetParent(&child);
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &root);
    EXPECT_TRUE(log.Contains("'Root' cannot be parented under itself or a descendant."));
}

TEST_F(GameObjectTest, HandlesReadAsNoneOnceTheObjectIsDestroyed) {
    GameObject& object = GameObject::Create("A");
    // Handles taken in three ways: from a component, converted to its base type, and from the
    // object. All of them must go none together.
    const engine::Ref<Laser> laser = &object.AddComponent<Laser>();
    const engine::Ref<Weapon> asWeapon = laser;
    const engine::ObjectHandle handle = &object;
    EXPECT_EQ(handle.Get(), &object);
    EXPECT_EQ(asWeapon.Get(), laser.Get());
    // The object is freed by the frame that follows and not by this call, hence Frame() before the
    // checks.
    SceneGraph::Destroy(&object);
    Frame();
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(laser.Get(), nullptr);
    EXPECT_EQ(asWeapon, nullptr);
    EXPECT_EQ(engine::ObjectHandle{}, nullptr);
}

// A freed object's slot and often its memory go to the next one made: the old handle must not find it.
TEST_F(GameObjectTest, HandlesOfADestroyedObjectStayNoneWhenItsSlotAndMemoryAreReused) {
    GameObject& first = GameObject::Create("A");
    const engine::ObjectHandle old = &first;
    const engine::Ref<Weapon> oldWeapon = &first.AddComponent<Weapon>();
    SceneGraph::Destroy(&first);
    Frame();
    std::vector<engine::ObjectHandle> made;
    // Several objects of the same shape make it likely that one of them receives the freed slot or
    // address.
    for (int i = 0; i < 4; ++i) {
        GameObject& next = GameObject::Create("B");
        next.AddComponent<Weapon>();
        made.emplace_back(&next);
    }
    // A handle that compared only the slot or the address could find one of the new objects here.
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_EQ(oldWeapon.Get(), nullptr);
    for (const engine::ObjectHandle& handle : made) EXPECT_NE(handle.Get(), nullptr);
}

// What is seeded from an object's id must repeat in a play after a reset, whatever the order of the resets.
TEST_F(GameObjectTest, ObjectsMadeAfterAStaticsResetAreNumberedAsInAFreshProcess) {
    // Always builds the same tree of four objects, so two runs can differ only in where the
    // numbering starts.
    const auto makeIds = [] {
        GameObject& root = GameObject::Create("Root");
        std::vector<int> ids{root.InstanceId()};
        for (int i = 0; i < 3; ++i) ids.push_back(GameObject::Create("Child", &root).InstanceId());
        return ids;
    };
    const std::vector<int> fresh = makeIds();
    // No object is given the id 0, and the set below shows that the four ids are distinct.
    EXPECT_EQ(std::ranges::count(fresh, 0), 0);
    EXPECT_EQ(std::set<int>(fresh.begin(), fresh.end()).size(), fresh.size());

    for (const engine::Statics::Order order :
         {engine::Statics::Order::Registered, engine::Statics::Order::ReversedWithinStage}) {
        // Without a reset the second run would carry on with later ids. Trying both orders shows
        // that the result does not hang on which static is reset first.
        engine::Statics::ResetAll(order);
        EXPECT_EQ(makeIds(), fresh);
    }
}

TEST_F(GameObjectTest, InterfaceHandlesWatchTheirComponentAndSharedOnesKeepTheirTarget) {
    GameObject& object = GameObject::Create("A");
    const engine::Ref<Turret> turret = &object.AddComponent<Turret>();
    const engine::Ref<Aimable> aim = turret;
    // Made from a component handle, an AnyRef only watches; made from a shared pointer, as below,
    // it shares ownership.
    const engine::AnyRef<Aimable> watched = turret;
    auto sight = std::make_shared<Sight>();
    const engine::AnyRef<Aimable> shared = sight;
    // Drops the local owner, so the AnyRef alone keeps the Sight alive from here on.
    sight.reset();
    EXPECT_EQ(aim->Range(), 7);
    EXPECT_EQ(watched->Range(), 7);
    EXPECT_EQ(shared->Range(), 3);
    SceneGraph::Destroy(&object);
    Frame();
    EXPECT_EQ(aim, nullptr);
    EXPECT_FALSE(watched);
    // The Sight is not tied to the destroyed object, so it still answers.
    EXPECT_EQ(shared->Range(), 3);
    EXPECT_FALSE(engine::AnyRef<Aimable>(nullptr));
}

TEST_F(GameObjectTest, GetComponentPrefersTheExactTypeThenADerivedOne) {
    GameObject& object = GameObject::Create("A");
    // Added first, so a search that took the first match would go on returning the Laser after the
    // Weapon is added. The exact type has to win whatever the order.
    Laser& laser = object.AddComponent<Laser>();
    EXPECT_EQ(object.GetComponent<Weapon>(), &laser);
    Weapon& weapon = object.AddComponent<Weapon>();
    EXPECT_EQ(object.GetComponent<Weapon>(), &weapon);
    EXPECT_EQ(object.GetComponent<Laser>(), &laser);
    EXPECT_EQ(object.GetComponent<Shield>(), nullptr);
}

TEST_F(GameObjectTest, ChildAndParentSearchesWalkTheHierarchyInOrderIncludingInactiveObjects) {
    GameObject& root = GameObject::Create("Root");
    GameObject& first = GameObject::Create("First", &root);
    GameObject& deep = GameObject::Create("Deep", &first);
    GameObject& second = GameObject::Create("Second", &root);
    // Every search below must still enter this branch: inactive objects count.
    first.SetActive(false);
    Weapon& inDeep = deep.AddComponent<Weapon>();
    Laser& inSecond = second.AddComponent<Laser>();
    Shield& onRoot = root.AddComponent<Shield>();
    Beacon& beaconInDeep = deep.AddComponent<Beacon>();
    Beacon& beaconOnRoot = root.AddComponent<Beacon>();

    // The visiting order is Root, First, Deep, Second, so the Weapon in Deep comes before the
    // Laser in Second, which also matches as a Weapon.
    EXPECT_EQ(root.GetComponentInChildren<Weapon>(), &inDeep) << "depth-first, the inactive branch first";
    EXPECT_EQ(root.GetComponentInChildren<Laser>(), &inSecond);
    EXPECT_EQ(root.GetComponentsInChildren<Weapon>(), (std::vector<Weapon*>{&inDeep, &inSecond}));
    // The search starts at the object itself, so the root's own Beacon precedes the one in Deep.
    EXPECT_EQ(root.GetComponentsInChildren<Beacon>(), (std::vector<Beacon*>{&beaconOnRoot, &beaconInDeep}));
    EXPECT_TRUE(second.GetComponentsInChildren<Beacon>().empty());
    EXPECT_EQ(deep.GetComponentInChildren<Shield>(), nullptr);
    // Climbs from Deep through First, which has no Shield and is inactive, up to the root.
    EXPECT_EQ(deep.GetComponentInParent<Shield>(), &onRoot);
    EXPECT_EQ(deep.GetComponentInParent<Weapon>(), &inDeep) << "itself first";
    EXPECT_EQ(second.GetComponentInParent<Weapon>(), &inSecond);
}

}  // namespace
