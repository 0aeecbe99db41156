#pragma once
// View types of the fixture templates under Prefabs/UI, counting their hooks, and the fixture that
// plugs a template folder and a pooling spawner into the registry.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "framework/ui/UI.h"
#include "support/EngineTest.h"
#include "support/FakeUISpawner.h"
#include "support/FolderTemplateProvider.h"

namespace ui_test {

struct HookCounts {
    int initialized = 0;
    int beforeOpen = 0;
    int afterOpen = 0;
    int released = 0;
};

template <typename Base>
class CountingView : public Base {
public:
    HookCounts hooks;
    std::vector<std::string>* journal = nullptr;  // "release" when set

    void OnRelease() override {
        Base::OnRelease();
        ++hooks.released;
        if (journal) journal->push_back("release");
    }
    void SetFields(const nlohmann::json& fields) { (void)fields; }

protected:
    void OnInitialize() override {
        Base::OnInitialize();
        ++hooks.initialized;
    }
    void OnBeforeOpen() override { ++hooks.beforeOpen; }
    void OnAfterOpen() override { ++hooks.afterOpen; }
};

// Opens with a 0.2 s slide of its "Content" and closes with a fade; "Content/btnOk" is a button.
class TestPanel final : public CountingView<halvicorn::UI_Panel> {};
// No motion: opens and closes at once.
class StillPanel final : public CountingView<halvicorn::UI_Panel> {};
// "Popup" fades and scales in 0.3 s; "Popup/Dim" closes it; "# SafeArea" follows the safe area.
class TestPopup final : public CountingView<halvicorn::UI_Popup> {};

class UiFixture : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(std::string(QUORBIT_FIXTURES_DIR) + "/resources");
        engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
        halvicorn::UI::Initialize(provider_, spawner_);
    }

    std::shared_ptr<testing_support::FolderTemplateProvider> provider_ =
        std::make_shared<testing_support::FolderTemplateProvider>();
    std::shared_ptr<testing_support::FakeUISpawner> spawner_ = std::make_shared<testing_support::FakeUISpawner>();
};

}  // namespace ui_test
