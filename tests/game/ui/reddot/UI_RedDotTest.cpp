/*
 * Drives a badge through the real RedDotManager with a provider whose state the test switches by
 * hand. A switch raises the provider's event, the manager passes the new state on, and the badge
 * turns its two images on or off together. The fixture registers the manager globally before the
 * badge component is added and removes it again in TearDown.
 */
#include "ui/reddot/UI_RedDot.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/reddot/RedDotManager.h"
#include "core/reddot/ServiceRootRedDot.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

// A condition the test switches.
class SwitchedProvider final : public IRedDotConditionProvider {
public:
    explicit SwitchedProvider(RedDotKey key) : key_(key) {}
    // The value is stored before the event is raised, so a listener that calls IsActive from its
    // handler reads the new state.
    void Set(bool value) {
        active_ = value;
        changed_.Raise();
    }
    RedDotKey Key() const override { return key_; }
    engine::Event<>& Changed() override { return changed_; }
    bool IsActive() const override { return active_; }
    void Dispose() override {}

private:
    RedDotKey key_;
    bool active_ = false;
    engine::Event<> changed_;
};

class UI_RedDotTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        manager.Initialize();
        ServiceRootRedDot::Set(&manager);
        badge = &engine::GameObject::Create("UI_RedDot");
        dot = &badge->AddComponent<engine::Image>();
        glow = &engine::GameObject::Create("imgGlow", badge).AddComponent<engine::Image>();
        view = &badge->AddComponent<UI_RedDot>();
    }
    void TearDown() override {
        // The manager is a member of the fixture and dies with it, so the global pointer is
        // cleared first.
        ServiceRootRedDot::Set(nullptr);
        EngineTest::TearDown();
    }
    bool Drawn() const { return dot->Enabled() && glow->Enabled(); }
    // Not the opposite of Drawn: with only one of the two images enabled both are false, so a
    // half-drawn badge fails either check.
    bool Hidden() const { return !dot->Enabled() && !glow->Enabled(); }

    std::shared_ptr<SwitchedProvider> research = std::make_shared<SwitchedProvider>(RedDotKey::LaboratoryResearchAvailable);
    // The list shares ownership of the same provider the test holds, so research->Set reaches the
    // manager. The lambda reads research through this, which is why that member is declared first.
    RedDotManager manager{[this] { return RedDotManager::ProviderList{research}; }};
    engine::GameObject* badge = nullptr;
    engine::Image* dot = nullptr;
    engine::Image* glow = nullptr;
    UI_RedDot* view = nullptr;
};

TEST_F(UI_RedDotTest, TheBadgeShowsExactlyWhileItsKeyIsActive) {
    EXPECT_TRUE(Hidden());  // key None
    view->SetKey(RedDotKey::LaboratoryResearchAvailable);
    EXPECT_TRUE(Hidden());
    research->Set(true);
    EXPECT_TRUE(Drawn());
    EXPECT_TRUE(view->Visible());
    research->Set(false);
    EXPECT_TRUE(Hidden());

    research->Set(true);
    // The provider is still active here, so the badge must go dark because of the key change
    // alone.
    view->SetKey(RedDotKey::None);
    EXPECT_TRUE(Hidden());
}

TEST_F(UI_RedDotTest, ADisabledBadgeStopsListeningAndCatchesUpWhenEnabled) {
    view->SetKey(RedDotKey::LaboratoryResearchAvailable);
    badge->SetActive(false);
    // The event fires while the badge is inactive and is not repeated, so on enabling the badge
    // has to read the current state itself.
    research->Set(true);
    EXPECT_TRUE(Hidden());
    badge->SetActive(true);
    EXPECT_TRUE(Drawn());
}

}  // namespace
}  // namespace quorbit
