/*
 * Checks the order and timing of component hooks as objects are added, enabled, moved and
 * destroyed. Most tests act on a small scene, run one or more frames and compare what
 * LifecycleRecorder wrote to the journal; others count calls in small components of their own.
 * Waking, enabling and disabling happen inside the call that causes them, whereas Start and the
 * updates wait for a frame and destruction for the end of one. Take empties the journal, so each
 * comparison covers just what happened since the one before.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "support/EngineTest.h"
#include "support/LifecycleRecorder.h"

namespace {

using engine::GameObject;
using engine::SceneGraph;
using testing_support::Journal;
using testing_support::LifecycleRecorder;
// The journal outlives the objects: TearDown destroys them, and they record that too.
class ComponentLifecycleTest : public testing_support::EngineTest {
protected:
    Journal journal;
};
using Hooks = std::vector<std::string>;

// Destroys another object from its OnDestroy.
struct TakesAlong : engine::Component {
    engine::ObjectHandle other;
    // Runs while destruction is already under way, so the request adds to work that is just being
    // carried out.
    void OnDestroy() override { SceneGraph::Destroy(other.Get()); }
};

// Overrides its update hooks out of the engine's sight.
struct HiddenTicker : engine::Component {
    int updates = 0;
    int lateUpdates = 0;

private:
    // Being private, these cannot be named from outside the class, yet a virtual call through the
    // base still lands here.
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
};

// Overrides the other hooks out of the engine's sight.
struct HiddenHooks : engine::Component {
    int starts = 0, enables = 0, disables = 0, parentChanges = 0, childrenChanges = 0;

private:
    void Start() override { ++starts; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void OnTransformParentChanged() override { ++parentChanges; }
    void OnTransformChildrenChanged() override { ++childrenChanges; }
};

// Counts the transform hooks; every other hook is Component's own.
struct TransformListener : engine::Component {
    int parentChanges = 0, childrenChanges = 0;
    void OnTransformParentChanged() override { ++parentChanges; }
    void OnTransformChildrenChanged() override { ++childrenChanges; }
};

// Counts the destroy requests it hears.
struct DestroyListener : engine::Component {
    int requests = 0;
    void OnDestroyRequested() override { ++requests; }
};

// Notes its id in a shared list at each update.
struct OrderTicker : engine::Component {
    // Must be set before the first update, which uses it unchecked. Setting it right after
    // AddComponent is early enough, as updates begin with the next frame.
    std::vector<int>* seen = nullptr;
    int id = 0;
    void Update() override { seen->push_back(id); }
};

// Returns what was recorded since the last call.
Hooks Take(Journal& journal) { return std::exchange(journal, {}); }

TEST_F(ComponentLifecycleTest, ActiveObjectWakesAtAddAndStartsBeforeItsFirstUpdateNextFrame) {
    GameObject::Create("A").AddComponent<LifecycleRecorder>(journal, "a");
    EXPECT_EQ(Take(journal), (Hooks{"a:Awake", "a:OnEnable"}));
    Frame();
    EXPECT_EQ(Take(journal), (Hooks{"a:Start", "a:Update", "a:LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(journal), (Hooks{"a:Update", "a:LateUpdate"}));
}

TEST_F(ComponentLifecycleTest, InactiveObjectWakesAtFirstActivationOnlyAndItsInactiveChildStaysAsleep) {
    GameObject& parent = GameObject::Create("Parent");
    parent.SetActive(false);
    GameObject& child = GameObject::Create("Child", &parent);
    GameObject& hidden = GameObject::Create("Hidden", &parent);
    hidden.SetActive(false);
    parent.AddComponent<LifecycleRecorder>(journal, "p");
    child.AddComponent<LifecycleRecorder>(journal, "c");
    hidden.AddComponent<LifecycleRecorder>(journal, "h");
    Frame();
    // The child's own flag is on, but an inactive parent is enough to keep it from waking.
    EXPECT_EQ(Take(journal), Hooks{});

    parent.SetActive(true);
    // Each component gets Awake and OnEnable together before the next one's turn, parent ahead of
    // child. The hidden object stays out because its own flag is off.
    EXPECT_EQ(Take(journal), (Hooks{"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable"}));
    Frame();
    // A frame finishes one kind of hook for all components before it begins the next kind, so both
    // have started before either updates.
    EXPECT_EQ(Take(journal), (Hooks{"p:Start", "c:Start", "p:Update", "c:Update", "p:LateUpdate", "c:LateUpdate"}));

    parent.SetActive(false);
    EXPECT_EQ(Take(journal), (Hooks{"p:OnDisable", "c:OnDisable"}));
    Frame();
    EXPECT_EQ(Take(journal), Hooks{});
    parent.SetActive(true);
    // Awake and Start belong to the first activation and do not come again.
    EXPECT_EQ(Take(journal), (Hooks{"p:OnEnable", "c:OnEnable"}));
}

TEST_F(ComponentLifecycleTest, DisabledComponentSkipsUpdatesAndStartsOnlyOnceEnabled) {
    auto& recorder = GameObject::Create("A").AddComponent<LifecycleRecorder>(journal, "a");
    recorder.SetEnabled(false);
    // Drops the hooks from adding and from disabling, which ran inside those calls.
    Take(journal);
    Frame();
    EXPECT_EQ(Take(journal), Hooks{});
    recorder.SetEnabled(true);
    Frame();
    // Start was still due after the frame spent disabled. It comes in the first frame after
    // enabling, while OnEnable ran in SetEnabled itself.
    EXPECT_EQ(Take(journal), (Hooks{"a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(ComponentLifecycleTest, DestroyWaitsForTheEndOfTheFrameAndTakesTheChildrenWithIt) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent);
    GameObject& asleep = GameObject::Create("Asleep", &parent);
    asleep.SetActive(false);
    parent.AddComponent<LifecycleRecorder>(journal, "p");
    child.AddComponent<LifecycleRecorder>(journal, "c");
    asleep.AddComponent<LifecycleRecorder>(journal, "s");
    auto& killer = GameObject::Create("Killer").AddComponent<LifecycleRecorder>(journal, "k");
    Frame();
    // The starts are over by now, so the next comparison sees one plain frame plus the
    // destruction.
    Take(journal);

    // Handles are taken beforehand because they can still be asked about the objects after those
    // are gone, when the references no longer may be used.
    const engine::ObjectHandle parentHandle = &parent, childHandle = &child;
    const engine::Ref<LifecycleRecorder> childRecorder = child.GetComponent<LifecycleRecorder>();
    killer.onUpdate = [&] {
        // The killer was added last, so parent and child have already updated when this runs.
        // Their LateUpdate still follows, since the objects live on until the frame ends.
        SceneGraph::Destroy(&parent);
        EXPECT_TRUE(parentHandle) << "still there until the end of the frame";
        EXPECT_TRUE(parent.IsBeingDestroyed());
    };
    Frame();
    // The whole subtree is disabled first and then destroyed, parent ahead of child in both
    // passes, so no OnDestroy runs while part of the subtree is still enabled.
    EXPECT_EQ(Take(journal), (Hooks{"p:Update", "c:Update", "k:Update", "p:LateUpdate", "c:LateUpdate",
                                    "k:LateUpdate", "p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}))
        << "a component that never woke gets no OnDestroy";
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(childRecorder);
    ASSERT_EQ(SceneGraph::Roots().size(), 1u);
    EXPECT_EQ(*SceneGraph::Roots().begin(), &killer.GetGameObject());
}

TEST_F(ComponentLifecycleTest, TheDestroyRequestReachesTheObjectsOwnComponentsOnceAndAtTheCall) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent);
    auto& own = parent.AddComponent<DestroyListener>();
    auto& second = parent.AddComponent<DestroyListener>();
    auto& childs = child.AddComponent<DestroyListener>();
    auto& component = GameObject::Create("Other").AddComponent<DestroyListener>();

    // No frame runs before the counts are read, so the hook must have been called inside Destroy.
    SceneGraph::Destroy(&parent);
    // The object is already marked for destruction, so its components are not told again.
    SceneGraph::Destroy(&parent);
    SceneGraph::Destroy(&component);

    EXPECT_EQ(own.requests, 1);
    EXPECT_EQ(second.requests, 1);
    EXPECT_EQ(childs.requests, 0) << "a descendant goes with it unasked";
    EXPECT_EQ(component.requests, 0) << "only an object's destruction is announced";
}

TEST_F(ComponentLifecycleTest, DestroyedComponentGoesAtTheEndOfTheFrameAndItsObjectStays) {
    GameObject& object = GameObject::Create("A");
    auto& recorder = object.AddComponent<LifecycleRecorder>(journal, "a");
    const engine::Ref<LifecycleRecorder> handle = &recorder;
    // Comes before the component's first frame, yet Start and both updates still run, because the
    // request takes effect only at the end of that frame.
    SceneGraph::Destroy(&recorder);
    // Asking twice is harmless: OnDisable and OnDestroy appear once each below.
    SceneGraph::Destroy(&recorder);
    Take(journal);
    Frame();
    EXPECT_EQ(Take(journal), (Hooks{"a:Start", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_EQ(object.GetComponent<LifecycleRecorder>(), nullptr);
    EXPECT_EQ(GameObject::Find("A"), &object);
}

TEST_F(ComponentLifecycleTest, ObjectDestroyedFromOnDestroyGoesInTheSameFrame) {
    GameObject& first = GameObject::Create("First");
    GameObject& second = GameObject::Create("Second");
    second.AddComponent<LifecycleRecorder>(journal, "s");
    // When the first object goes at the end of the frame, its OnDestroy asks for the second one to
    // go. TakesAlong writes nothing to the journal, so the entries below are all from the second.
    first.AddComponent<TakesAlong>().other = &second;
    SceneGraph::Destroy(&first);
    Take(journal);
    Frame();
    EXPECT_EQ(Take(journal), (Hooks{"s:Start", "s:Update", "s:LateUpdate", "s:OnDisable", "s:OnDestroy"}));
    // Both objects are gone after one frame; the later request was not put off to the next.
    EXPECT_TRUE(SceneGraph::Roots().empty());
}

TEST_F(ComponentLifecycleTest, ObjectsAddedDuringAnUpdateWakeAtOnceAndUpdateFromTheNextFrame) {
    auto& spawner = GameObject::Create("Spawner").AddComponent<LifecycleRecorder>(journal, "s");
    Frame();
    Take(journal);
    spawner.onUpdate = [&] {
        GameObject::Create("New").AddComponent<LifecycleRecorder>(journal, "n");
        // Puts the spawner behind the new object, so the hierarchy reads New, Spawner while the
        // order of becoming live is Spawner, New. The next frame can then show which of the two
        // counts.
        GameObject::Find("Spawner")->SetSiblingIndex(1);
        spawner.onUpdate = nullptr;
    };
    Frame();
    // The new component has woken, but it gets neither Start nor LateUpdate in the frame that
    // created it.
    EXPECT_EQ(Take(journal), (Hooks{"s:Update", "n:Awake", "n:OnEnable", "s:LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(journal), (Hooks{"n:Start", "s:Update", "n:Update", "s:LateUpdate", "n:LateUpdate"}))
        << "in the order they became live, whatever the hierarchy order";
}

TEST_F(ComponentLifecycleTest, DisablingDuringAnUpdateSkipsItAndReEnablingJoinsTheEndFromTheNextFrame) {
    auto& a = GameObject::Create("A").AddComponent<LifecycleRecorder>(journal, "a");
    auto& b = GameObject::Create("B").AddComponent<LifecycleRecorder>(journal, "b");
    GameObject::Create("C").AddComponent<LifecycleRecorder>(journal, "c");
    Frame();
    Take(journal);
    a.onUpdate = [&] {
        // b has not had its turn in this walk and so loses its update. a gives up its place by
        // being disabled and joins again behind c.
        b.SetEnabled(false);
        a.SetEnabled(false);
        a.SetEnabled(true);
        a.onUpdate = nullptr;
    };
    Frame();
    // a is not updated a second time at its new place, but LateUpdate already follows the new
    // order, c before a.
    EXPECT_EQ(Take(journal), (Hooks{"a:Update", "b:OnDisable", "a:OnDisable", "a:OnEnable", "c:Update",
                                    "c:LateUpdate", "a:LateUpdate"}));
    b.SetEnabled(true);
    Frame();
    // b came back last, so it now runs behind both c and a.
    EXPECT_EQ(Take(journal), (Hooks{"b:OnEnable", "c:Update", "a:Update", "b:Update", "c:LateUpdate",
                                    "a:LateUpdate", "b:LateUpdate"}));
}

// Sixteen tickers of which the oldest leaves at every step and, every other step, the first that left comes
// back, so gaps build up near the front of the update list and are closed now and then.
struct TickerStream {
    std::vector<int> seen;
    std::vector<OrderTicker*> tickers;
    // live lists the enabled ids in the order their updates are due; left lists the disabled ones,
    // longest gone first. Between them they hold each id once.
    std::vector<int> live, left;

    TickerStream() {
        for (int id = 0; id < 16; ++id) {
            auto& ticker = GameObject::Create("Ticker").AddComponent<OrderTicker>();
            // Points into this object, so the stream must stay where it is for as long as the
            // tickers update.
            ticker.seen = &seen;
            ticker.id = id;
            tickers.push_back(&ticker);
            live.push_back(id);
        }
    }
    // Step 0 disables 0, leaving 1 to 15 live. Step 1 disables 1 and brings back 0, so live
    // becomes 2 to 15 followed by 0. Every two steps cost one live ticker: 20 steps take 16 down
    // to 6, so front() has an element throughout.
    void Step(int step) {
        tickers[live.front()]->SetEnabled(false);
        left.push_back(live.front());
        live.erase(live.begin());
        if (step % 2 == 1) {
            tickers[left.front()]->SetEnabled(true);
            live.push_back(left.front());
            left.erase(left.begin());
        }
    }
};

// Every frame still updates the live ones once each, in the order they became live.
TEST_F(ComponentLifecycleTest, UpdatesKeepTheOrderTheyBecameLiveThroughAStreamOfLeavesAndReturns) {
    TickerStream stream;
    // Gets every ticker's Start out of the way before the order is checked.
    Frame();
    for (int frame = 0; frame < 20; ++frame) {
        SCOPED_TRACE(frame);
        stream.Step(frame);
        stream.seen.clear();
        Frame();
        // Comparing whole lists catches a ticker that is missed, updated twice or out of place.
        EXPECT_EQ(stream.seen, stream.live);
    }
}

// The same stream run from inside an update, so every leave and return happens during the walk, together
// with one that joins and leaves again before the walk ends and so never updates.
TEST_F(ComponentLifecycleTest, LeavesAndReturnsDuringTheWalkKeepTheOrderTheyBecameLive) {
    // Created ahead of the tickers, so it updates first and its changes meet a walk in which the
    // tickers' turns are still to come.
    auto& driver = GameObject::Create("Driver").AddComponent<LifecycleRecorder>(journal, "d");
    TickerStream stream;
    // Runs before onUpdate is set, so the tickers start without any of them leaving.
    Frame();
    // Declared outside the loop because the driver's lambda reads it by reference.
    int frame = 0;
    driver.onUpdate = [&] {
        stream.Step(frame);
        if (!stream.left.empty() && frame % 3 == 0) {
            // The last id in left is the ticker that has just been disabled. It joins the end of
            // the list and leaves it again at once, so live and left need no change.
            stream.tickers[stream.left.back()]->SetEnabled(true);
            stream.tickers[stream.left.back()]->SetEnabled(false);
        }
    };
    for (; frame < 20; ++frame) {
        SCOPED_TRACE(frame);
        // Copied before the frame, because the driver changes live during the walk.
        const std::vector<int> updating = stream.live;
        stream.seen.clear();
        Frame();
        std::vector<int> expected;
        // Keeps the ids that were live both before and after the step. One that returned during
        // the walk is missing from the copy and is therefore not expected yet.
        for (int id : updating)
            if (std::find(stream.live.begin(), stream.live.end(), id) != stream.live.end()) expected.push_back(id);
        EXPECT_EQ(stream.seen, expected) << "those that left this walk skipped, those that returned wait a frame";
    }
}

TEST_F(ComponentLifecycleTest, UpdatesReachOverridesTheEngineCannotSee) {
    auto& ticker = GameObject::Create("A").AddComponent<HiddenTicker>();
    Frames(2);
    EXPECT_EQ(ticker.updates, 2);
    EXPECT_EQ(ticker.lateUpdates, 2);
}

TEST_F(ComponentLifecycleTest, OtherHooksReachOverridesTheEngineCannotSee) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& object = GameObject::Create("A");
    auto& hooks = object.AddComponent<HiddenHooks>();
    Frame();
    object.SetActive(false);
    // The object is inactive by now, so this and the next line also show that transform hooks do
    // not depend on being active.
    object.SetParent(&parent);
    // Creating an object under a parent counts as a change of that parent's children.
    GameObject::Create("Child", &object);
    EXPECT_EQ(hooks.starts, 1);
    EXPECT_EQ(hooks.enables, 1);
    EXPECT_EQ(hooks.disables, 1);
    EXPECT_EQ(hooks.parentChanges, 1);
    EXPECT_EQ(hooks.childrenChanges, 1);
}

// A listener sits beside a component without transform hooks on every object it watches.
TEST_F(ComponentLifecycleTest, AMoveReachesTheMovedSubtreeAndBothParents) {
    GameObject& from = GameObject::Create("From");
    GameObject& to = GameObject::Create("To");
    GameObject& moved = GameObject::Create("Moved", &from);
    GameObject& below = GameObject::Create("Below", &moved);
    TransformListener* listeners[4];
    GameObject* objects[] = {&from, &to, &moved, &below};
    for (int i = 0; i < 4; ++i) {
        objects[i]->AddComponent<engine::Component>();
        // Added once the hierarchy stands, so every count starts at zero and shows the move alone.
        listeners[i] = &objects[i]->AddComponent<TransformListener>();
    }
    moved.SetParent(&to);
    // The old and the new parent each hear that their children changed. The moved object and the
    // one below it hear a parent change, though the latter keeps its direct parent and its own
    // children.
    EXPECT_EQ(listeners[0]->parentChanges, 0);
    EXPECT_EQ(listeners[0]->childrenChanges, 1);
    EXPECT_EQ(listeners[1]->parentChanges, 0);
    EXPECT_EQ(listeners[1]->childrenChanges, 1);
    EXPECT_EQ(listeners[2]->parentChanges, 1);
    EXPECT_EQ(listeners[3]->parentChanges, 1);
    EXPECT_EQ(listeners[3]->childrenChanges, 0);
}

// A listener is heard from however deep it sits and however its subtree came to be there: added in place, or
// brought in by a move under objects that had none.
TEST_F(ComponentLifecycleTest, AMoveReachesListenersAddedDeepInPlaceOrBroughtInBelowObjectsWithout) {
    GameObject& top = GameObject::Create("Top");
    GameObject& middle = GameObject::Create("Middle", &top);
    GameObject& deep = GameObject::Create("Deep", &middle);
    GameObject& elsewhere = GameObject::Create("Elsewhere");
    GameObject& other = GameObject::Create("Other");
    // Neither Top nor Middle has a listener, so nothing on the objects above shows that there is
    // one below.
    auto& inPlace = deep.AddComponent<TransformListener>();
    auto& broughtIn = elsewhere.AddComponent<TransformListener>();
    // Brings a listener into a subtree that already stands, and counts as its first parent change.
    elsewhere.SetParent(&middle);
    ASSERT_EQ(broughtIn.parentChanges, 1);

    top.SetParent(&other);
    EXPECT_EQ(inPlace.parentChanges, 1);
    // One change from its own move under Middle and one from Top's.
    EXPECT_EQ(broughtIn.parentChanges, 2);
    // Moving out to the root level is a parent change like any other for the whole subtree.
    middle.SetParent(nullptr);
    EXPECT_EQ(inPlace.parentChanges, 2);
    EXPECT_EQ(broughtIn.parentChanges, 3);
}

TEST_F(ComponentLifecycleTest, ResetDestroysEveryObjectWithItsHooks) {
    GameObject& root = GameObject::Create("Root");
    GameObject::Create("Child", &root).AddComponent<LifecycleRecorder>(journal, "c");
    const engine::ObjectHandle handle = &root;
    Take(journal);
    // Ends the objects inside the call, without a frame. OnDisable and OnDestroy run even for a
    // component that never got as far as Start.
    engine::Engine::ResetStatics();
    EXPECT_EQ(Take(journal), (Hooks{"c:OnDisable", "c:OnDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(SceneGraph::Roots().empty());
}

}  // namespace
