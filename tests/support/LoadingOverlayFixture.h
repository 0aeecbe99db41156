#pragma once
// A scene-authored loading overlay with a recorder between the loader and the overlay's view, so a
// test sees every call the loader makes while the overlay still behaves as in the game.

#include <string>
#include <vector>

#include "core/loading/UI_LoadingOverlay.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Templates.h"
#include "framework/loading/Loader.h"
#include "support/EngineTest.h"

namespace testing_support {

class RecordingLoaderUI final : public halvicorn::ILoaderUI {
public:
    void Show(const std::string& typeKey) override {
        shows.push_back(typeKey);
        if (view) view->Show(typeKey);
    }
    void SetProgress(float progress01) override {
        progress.push_back(progress01);
        if (view) view->SetProgress(progress01);
    }
    void Hide() override {
        ++hides;
        if (view) view->Hide();
    }

    quorbit::UI_LoadingOverlay* view = nullptr;
    std::vector<std::string> shows;
    std::vector<float> progress;
    int hides = 0;
};

// Runs routines for tests.
class RoutineHost final : public engine::Component {};

class LoadingOverlayTest : public EngineTest {
protected:
    // An overlay object as a scene authors it; an inactive one wakes (and registers) only when activated.
    static quorbit::UI_LoadingOverlay& MakeOverlay(bool active = true, const std::string& name = "Overlay") {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.SetActive(active);
        return object.AddComponent<quorbit::UI_LoadingOverlay>();
    }
    // The overlay as the first scene ships it: its "LoadingCanvas" node read from the assets.
    static quorbit::UI_LoadingOverlay& MakeShippedOverlay() {
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
        const auto scene = engine::Templates::Load("Scenes/Bootstrap");
        if (scene)
            for (const engine::TemplateNode& node : scene->Root().children)
                if (node.name == "LoadingCanvas")
                    return *engine::Instantiate(engine::Template(scene->Path(), node)).GetComponent<quorbit::UI_LoadingOverlay>();
        ADD_FAILURE() << "no LoadingCanvas in Scenes/Bootstrap";
        return MakeOverlay();
    }
    // Puts the recorder in front of the overlay's view, which the loading screen registered.
    void Record(quorbit::UI_LoadingOverlay& view) {
        recorder_.view = &view;
        halvicorn::Loader::SetUI(&recorder_);
        recorder_.hides = 0;
    }
    RoutineHost& Host() {
        if (!host_) host_ = &engine::GameObject::Create("Host").AddComponent<RoutineHost>();
        return *host_;
    }

    RecordingLoaderUI recorder_;

private:
    RoutineHost* host_ = nullptr;
};

}  // namespace testing_support
