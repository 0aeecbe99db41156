#pragma once
// View types of the interface manager's fixture templates (Prefabs/UI and its Panel, Popup, Component and
// Overlay folders), counting their pool hooks, and a fixture with an installed manager.

#include <string>

#include <nlohmann/json.hpp>

#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "framework/ui/UIBase.h"
#include "support/EngineTest.h"
#include "ui/GamePanel.h"
#include "ui/GamePopup.h"

namespace quorbit::ui_manager_test {

struct PoolHooks {
    int initialized = 0;
    int spawned = 0;
    int released = 0;
};

template <typename Base>
class Counting : public Base {
public:
    PoolHooks hooks;

    void OnSpawned() override {
        Base::OnSpawned();
        ++hooks.spawned;
    }
    void OnRelease() override {
        Base::OnRelease();
        ++hooks.released;
    }
    void SetFields(const nlohmann::json& fields) { (void)fields; }

protected:
    void OnInitialize() override {
        Base::OnInitialize();
        ++hooks.initialized;
    }
};

// Screens with the game's transitions, which a close waits out. ScreenA lives in "Prefabs/UI/Panel", ScreenB in
// "Prefabs/UI"; the template of ScreenBroken lacks its view.
class ScreenA final : public Counting<GamePanel> {};
class ScreenB final : public Counting<GamePanel> {};
class ScreenBroken final : public Counting<GamePanel> {};
// No template anywhere.
class ScreenUnknown final : public Counting<GamePanel> {};
// Popups in "Prefabs/UI/Popup": NoticePopup allows duplicates, UniquePopup does not.
class NoticePopup final : public Counting<GamePopup> {};
class UniquePopup final : public Counting<GamePopup> {
public:
    bool AllowDuplicate() const override { return false; }
};
// A plain interface piece; Cell carries one on its top and one on its child "Icon".
class CountingCell final : public Counting<halvicorn::UIBase> {};

class UIManagerTest : public testing_support::EngineTest {
protected:
    // Longer than any close transition.
    static constexpr double kCloseSeconds = 0.5;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(std::string(QUORBIT_FIXTURES_DIR) + "/resources");
        ServiceRootUI::Set(&ui_);
    }

    UIManager ui_;
};

}  // namespace quorbit::ui_manager_test
