// A 60 Hz frame with 64 damage numbers in flight on the HUD's combat text layer, reported per number: the
// numbers move, pop, shrink and fade, those whose life ends go back to the interface pool, and new ones are
// shown at the rate that keeps 64 flying. The baseline is the same scene's frame with the 64 numbers idle
// in the pool, timed in the same run; the ratio is the frame with numbers over it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "presentation/CombatHudViews.h"
#include "presentation/DamageTextSystem.h"
#include "support/CombatTextHud.h"
#include "ui/hud/HudCombatViews.h"
#include "ui/hud/UI_DamageText.h"

namespace {

constexpr double FrameSeconds = 1.0 / 60.0;
constexpr int InFlight = quorbit::DamageTextSystem::PrewarmCount;

struct CombatTextScene {
    CombatTextScene() {
        engine::Engine::ResetStatics();
        engine::Resources::SetRoot(std::filesystem::path(QUORBIT_ASSETS_DIR));
        quorbit::ServiceRootUI::Set(&ui);
        quorbit::CombatHudViews::Install(std::make_shared<quorbit::HudCombatViews>());
        ui.Root();
        layer = &testing_support::MakeCombatTextLayer(testing_support::MakeHud(ui));
        engine::GameObject& eye = engine::GameObject::Create("Camera");
        eye.GetTransform().SetPosition({0, 0, -10});
        auto& camera = eye.AddComponent<engine::Camera>();
        camera.orthographic = true;
        camera.isMain = true;
        quorbit::DamageTextSystem::Prewarm();
    }
    ~CombatTextScene() {
        quorbit::ServiceRootUI::Set(nullptr);
        engine::Engine::ResetStatics();
    }

    // Shows what the frame owes of the steady rate (a plain number is still up after 43 frames of 60 Hz and
    // goes in the 44th), then ticks.
    void FrameWithNumbers() {
        owed += InFlight / 43.0;
        for (; owed >= 1; owed -= 1) {
            const float x = static_cast<float>(++shown % 9) - 4;
            quorbit::DamageTextSystem::Show(quorbit::BigNumber::FromLong(1000 + shown % 997), nullptr, {x, 2, 0},
                                            quorbit::DamageTextKind::Auto);
        }
        engine::Engine::Tick(FrameSeconds);
    }
    int Playing() const {
        int playing = 0;
        for (const engine::GameObject* child : layer->Children())
            if (const auto* view = child->GetComponent<quorbit::UI_DamageText>(); view && view->IsPlaying()) ++playing;
        return playing;
    }

    quorbit::UIManager ui;
    engine::GameObject* layer = nullptr;
    double owed = 0;
    long shown = 0;
};

double NanosecondsPerFrame(const std::function<void()>& frame) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    int frames = 0;
    while (frames < 60 || Clock::now() - start < std::chrono::milliseconds(100)) {
        frame();
        ++frames;
    }
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / frames;
}

void BM_DamageTextFrame(benchmark::State& state) {
    CombatTextScene scene;
    const double bareNs = NanosecondsPerFrame([] { engine::Engine::Tick(FrameSeconds); });
    // Fill the air first: a life of frames brings the count to its steady level.
    for (int i = 0; i < 120; ++i) scene.FrameWithNumbers();

    for (auto _ : state) scene.FrameWithNumbers();
    state.SetItemsProcessed(state.iterations() * InFlight);

    const double numbersNs = NanosecondsPerFrame([&scene] { scene.FrameWithNumbers(); });
    state.counters["in_flight"] = scene.Playing();
    state.counters["ns_per_number"] = numbersNs / InFlight;
    state.counters["bare_frame_ns"] = bareNs;
    state.counters["ratio_to_bare"] = numbersNs / bareNs;
}
BENCHMARK(BM_DamageTextFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
