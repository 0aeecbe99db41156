/*
 * Builds object trees from template files, from a template written in code and from live objects,
 * then checks the order of wake-ups, the resulting state and the log. Probe components write their
 * label and child count to a journal, which they reach through a static pointer that the fixture
 * sets and clears around each test. Since the label comes from the fields and the count from the
 * tree, one journal line shows whether both were ready before Awake. Live copies read their data
 * through registered field getters, so a component without one is dropped from the copy.
 */
#include "engine/scene/Instantiate.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"
#include "support/LifecycleRecorder.h"

namespace {

using engine::GameObject;
using engine::Templates;
using testing_support::Journal;

// Records its wake-up with its label and the children its object has by then.
class TemplateProbe : public engine::Component {
public:
    // Static because Instantiate makes the components, leaving the test no chance to hand each one
    // a journal. Null turns recording off.
    static inline Journal* journal = nullptr;

    // A missing key keeps the current value. A value of the wrong kind makes the JSON library
    // throw, and since the label is read first, a bad count leaves the new label in place and the
    // old count untouched.
    void SetFields(const nlohmann::json& fields) {
        label = fields.value("label", label);
        count = fields.value("count", count);
    }
    // The keys must be the ones SetFields reads, or a copy would silently keep the defaults.
    nlohmann::json GetFields() const { return {{"label", label}, {"count", count}}; }

    std::string label = "none";
    int count = 0;

protected:
    void Awake() override {
        if (journal) journal->push_back(label + ":Awake:" + std::to_string(GetGameObject().ChildCount()));
    }
    void OnEnable() override {
        if (journal) journal->push_back(label + ":OnEnable");
    }
};

// Templates name the component by this string, and the registry finds the type through it.
ENGINE_REGISTER_COMPONENT(TemplateProbe, "TemplateProbe");

// Registered without a field getter, so a live object carrying it cannot copy it.
class Opaque : public engine::Component {
public:
    void SetFields(const nlohmann::json&) {}
};

ENGINE_REGISTER_COMPONENT(Opaque, "Opaque");

class InstantiateTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(std::string(QUORBIT_FIXTURES_DIR) + "/resources");
        TemplateProbe::journal = &journal;
    }
    // The base class tears down first, while the journal can still be written to. The pointer is
    // cleared afterwards, because the journal dies with the fixture.
    void TearDown() override {
        EngineTest::TearDown();
        TemplateProbe::journal = nullptr;
    }

    Journal journal;
};

// Needs an object that carries a TemplateProbe.
std::string Label(const GameObject* object) { return object->GetComponent<TemplateProbe>()->label; }

TEST_F(InstantiateTest, NestedTemplateBuildsTheTreeBeforeAnythingWakesAndInactivePartsWakeAtFirstActivation) {
    const auto popup = Templates::Load("Prefabs/UI/UI_Popup_Test");
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Name(), "UI_Popup_Test") << "the top node takes the file's name";
    EXPECT_EQ(Templates::Load("Prefabs/UI/UI_Popup_Test"), popup) << "cached";

    GameObject& parent = GameObject::Create("Canvas");
    GameObject& root = engine::Instantiate(*popup, &parent);
    EXPECT_EQ(root.Parent(), &parent);
    EXPECT_EQ(root.Name(), "UI_Popup_Test");
    // Parents come before children, and each object is woken and enabled before the next one. The
    // root already reports two children, Body and Hidden, although Hidden itself writes nothing.
    EXPECT_EQ(journal, (Journal{"root:Awake:2", "root:OnEnable", "body:Awake:1", "body:OnEnable", "title:Awake:0",
                                "title:OnEnable"}))
        << "each Awake sees its fields and its children; the inactive branch sleeps";

    GameObject* body = root.FindChild("Body");
    GameObject* title = root.FindChild("Body/Title");
    GameObject* hidden = root.FindChild("Hidden");
    GameObject* deep = root.FindChild("Hidden/Deep");
    // Stops the test here if a path is missing, since the pointers are used below.
    ASSERT_TRUE(body && title && hidden && deep);
    EXPECT_EQ(root.GetComponent<TemplateProbe>()->count, 1);
    EXPECT_EQ(Label(title), "title");
    EXPECT_EQ(Label(deep), "deep");
    // Deep's own flag is on and only Hidden's is off, which is why activating Hidden later wakes
    // both.
    EXPECT_TRUE(deep->ActiveSelf());
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_EQ(body->GetTransform().LocalPosition(), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(body->GetTransform().LocalScale(), (engine::Vector3{2, 2, 2}));
    // The angle is worked back from the stored rotation, so it is compared with a tolerance.
    EXPECT_NEAR(body->GetTransform().LocalRotation().EulerAngles().z, 90, 1e-3);

    // Leaves only the wake-ups caused by the activation below.
    journal.clear();
    hidden->SetActive(true);
    EXPECT_EQ(journal, (Journal{"hidden:Awake:1", "hidden:OnEnable", "deep:Awake:0", "deep:OnEnable"}));
}

TEST_F(InstantiateTest, InactiveTopNodeWakesNothingUntilActivated) {
    // Written in code, so no file is involved; the component type is looked up in the registry and
    // paired with its fields.
    const engine::Template asleep(
        "", {.name = "Asleep",
             .active = false,
             .components = {{engine::ComponentRegistry::Find("TemplateProbe"), {{"label", "top"}}}}});
    GameObject& root = engine::Instantiate(asleep);
    EXPECT_TRUE(journal.empty());
    // The label "top" in the journal shows that the fields were set while the object was still
    // asleep.
    root.SetActive(true);
    EXPECT_EQ(journal, (Journal{"top:Awake:0", "top:OnEnable"}));
}

TEST_F(InstantiateTest, UnknownTypesAndRejectedFieldsAreLoggedAndSkipped) {
    // Has to start before the load: the unknown type is reported there, the rejected field only
    // when the template is instantiated.
    engine::LogCapture log;
    const auto mixed = Templates::Load("Prefabs/Broken/Mixed");
    ASSERT_TRUE(mixed);
    EXPECT_TRUE(log.Contains(
        "[Engine] Template 'Prefabs/Broken/Mixed' names unknown component type 'NoSuchType'; it is left out."));

    GameObject& object = engine::Instantiate(*mixed);
    ASSERT_EQ(object.Components().size(), 1u);
    const auto* probe = object.GetComponent<TemplateProbe>();
    // The label was read before the bad count stopped the setter, so it holds the template's
    // value.
    EXPECT_EQ(probe->label, "kept");
    EXPECT_EQ(probe->count, 0) << "a field of the wrong kind keeps its value";
    EXPECT_TRUE(log.Contains("[Engine] Instantiate: fields of 'TemplateProbe' on 'Mixed' not set: "));
}

TEST_F(InstantiateTest, MissesReadAsNoneAndMalformedTemplatesAreLogged) {
    engine::LogCapture log;
    EXPECT_FALSE(Templates::Load("Prefabs/UI/Nothing"));
    // This path leads back to a file that exists, but it climbs out of the resource root on the
    // way and so counts as a miss.
    EXPECT_FALSE(Templates::Load("../resources/Prefabs/UI/UI_Popup_Test"));
    EXPECT_TRUE(log.Messages().empty()) << "a miss is the caller's to report";

    for (const char* path : {"Prefabs/Broken/NotJson", "Prefabs/Broken/BadChildren", "Prefabs/Broken/BadVector",
                             "Prefabs/Broken/BadName", "Prefabs/Broken/NoType", "Prefabs/Broken/NotAnObject"}) {
        EXPECT_FALSE(Templates::Load(path)) << path;
        // Only the start of the message is given, since the reason after the colon differs from
        // file to file.
        EXPECT_TRUE(log.Contains("[Engine] Template '" + std::string(path) + "' is malformed: ")) << path;
    }
}

TEST_F(InstantiateTest, LiveCopyTakesCurrentFieldsFlagsAndPoseButNotPersistence) {
    GameObject& original = engine::Instantiate(*Templates::Load("Prefabs/UI/UI_Popup_Test"));
    // These changes are made after the original was built, so a copy taken from the template
    // instead of the live object would lack them.
    original.SetPersistent(true);
    original.GetTransform().SetLocalPosition({5, 0, 0});
    original.FindChild("Body/Title")->GetComponent<TemplateProbe>()->label = "renamed";
    original.FindChild("Body")->AddComponent<Opaque>();
    GameObject& holder = GameObject::Create("Holder");
    // Drops the original's own wake-ups, so the journal holds only those of the copy.
    journal.clear();
    engine::LogCapture log;

    GameObject& copy = engine::Instantiate(original, &holder);
    EXPECT_NE(&copy, &original);
    EXPECT_EQ(copy.Parent(), &holder);
    EXPECT_FALSE(copy.IsPersistent());
    EXPECT_EQ(copy.GetTransform().LocalPosition(), (engine::Vector3{5, 0, 0}));
    EXPECT_EQ(Label(copy.FindChild("Body/Title")), "renamed");
    EXPECT_FALSE(copy.FindChild("Hidden")->ActiveSelf());
    EXPECT_EQ(copy.FindChild("Body")->GetComponent<Opaque>(), nullptr);
    EXPECT_TRUE(log.Contains(
        "[Engine] Instantiate: a component of 'Body' has no registered field getter and is left out of the copy."));
    // The order is the same as for a template, and "renamed" shows that the current label was in
    // place before Awake.
    EXPECT_EQ(journal, (Journal{"root:Awake:2", "root:OnEnable", "body:Awake:1", "body:OnEnable", "renamed:Awake:0",
                                "renamed:OnEnable"}));
}

TEST_F(InstantiateTest, ALiveCopyOfAnInterfacePieceKeepsItsRectGraphicAndGroup) {
    // The values below are set by hand so that the copy can be told from freshly made components
    // with default settings.
    GameObject& original = GameObject::Create("Cell");
    auto& rect = engine::RectTransform::Of(original);
    rect.SetAnchorMin({0, 0.5f});
    rect.SetAnchorMax({1, 0.5f});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({-20, 140});
    rect.SetAnchoredPosition({12, -30});
    auto& image = original.AddComponent<engine::Image>();
    image.SetColor({1, 0.5f, 0.25f, 0.75f});
    image.SetRaycastTarget(false);
    image.SetType(engine::Image::Type::Filled);
    image.SetFillAmount(0.4f);
    auto& group = original.AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0.6f);
    group.SetBlocksRaycasts(false);
    engine::LogCapture log;

    GameObject& copy = engine::Instantiate(original);

    // An empty log means that no component was left out and no field was refused.
    EXPECT_TRUE(log.Messages().empty());
    const auto* copiedRect = copy.GetComponent<engine::RectTransform>();
    ASSERT_NE(copiedRect, nullptr);
    // Comparing the whole field sets covers every registered field at once; the getters below then
    // confirm that the values took effect.
    EXPECT_EQ(copiedRect->GetFields(), rect.GetFields());
    const auto* copiedImage = copy.GetComponent<engine::Image>();
    ASSERT_NE(copiedImage, nullptr);
    EXPECT_EQ(copiedImage->GetFields(), image.GetFields());
    EXPECT_EQ(copiedImage->FillAmount(), 0.4f);
    EXPECT_FALSE(copiedImage->RaycastTarget());
    const auto* copiedGroup = copy.GetComponent<engine::CanvasGroup>();
    ASSERT_NE(copiedGroup, nullptr);
    EXPECT_EQ(copiedGroup->Alpha(), 0.6f);
    EXPECT_FALSE(copiedGroup->BlocksRaycasts());
    // Not set on the original, so this checks that an untouched setting survives as well.
    EXPECT_TRUE(copiedGroup->Interactable());
}

TEST_F(InstantiateTest, NewRootJoinsTheActiveScene) {
    // The builder is empty, so the scene holds nothing until the template is instantiated into it.
    engine::SceneManager::Register("Menu", [] {});
    engine::SceneManager::LoadScene("Menu");
    GameObject& root = engine::Instantiate(*Templates::Load("Prefabs/UI/UI_Popup_Test"));
    EXPECT_EQ(root.GetScene(), engine::SceneManager::GetActiveScene());
    // The scene is given by the root, and a nested child reports the same one.
    EXPECT_EQ(root.FindChild("Body/Title")->GetScene().Name(), "Menu");
}

}  // namespace
