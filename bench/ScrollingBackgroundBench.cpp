#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "AllocationCounter.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "presentation/StageLayoutPreset.h"
#include "stage/backdrop/ScrollingBackground.h"
#include "support/TempFolder.h"

// A frame of a scrolling backdrop of two layers under a moving camera, whose tiles were made once and
// are only placed, against the same frame rebuilding the tiles of both layers first (clear and configure
// again): time and heap allocations per frame, and how many times as fast placing is.

namespace {

struct Backdrop {
    Backdrop() {
        engine::Engine::ResetStatics();
        std::filesystem::create_directories(assets.Path() / "Prefabs/InGame");
        std::filesystem::create_directories(assets.Path() / "Sprites");
        std::ofstream(assets.Path() / "Prefabs/InGame/PF_BgTile.json")
            << R"({"components": [{"type": "SpriteRenderer"}]})";
        std::ofstream(assets.Path() / "Sprites/Bg.sprite")
            << R"({"sprites": [{"name": "Bg", "rect": [0, 0, 512, 512]}]})";
        engine::Resources::SetRoot(assets.Path());
        engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 8;
        for (int i = 0; i < 2; ++i)
            layers.push_back(quorbit::ScrollingBackgroundLayer::FromJson({{"_sprite", "Sprites/Bg"}}));
        background = &engine::GameObject::Create("ScrollingBackground").AddComponent<quorbit::ScrollingBackground>();
        Configure();
        background->SetWorldMotion(0, 3);
    }
    ~Backdrop() { engine::Engine::ResetStatics(); }

    void Configure() { background->Configure(*camera, {0, 1, 0}, layers, 1, false, false, false); }
    void Frame() {
        camera->GetTransform().SetPosition(camera->GetTransform().Position() + engine::Vector3{0.01f, 0.05f, 0});
        engine::Engine::Tick(1.0 / 60);
    }
    void RebuiltFrame() {
        background->Clear();
        Configure();
        Frame();
    }

    testing_support::TempFolder assets;
    engine::Camera* camera = nullptr;
    std::vector<quorbit::ScrollingBackgroundLayer> layers;
    quorbit::ScrollingBackground* background = nullptr;
};

double MicrosecondsPerFrame(const std::function<void()>& frame) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    int frames = 0;
    while (frames < 10 || Clock::now() - start < std::chrono::milliseconds(100)) {
        frame();
        ++frames;
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / frames;
}

void BM_ScrollingBackgroundFrame(benchmark::State& state) {
    Backdrop backdrop;
    backdrop.Frame();
    const std::uint64_t allocationsBefore = bench_support::AllocationCount();
    for (auto _ : state) backdrop.Frame();
    state.counters["allocs_per_frame"] = static_cast<double>(bench_support::AllocationCount() - allocationsBefore) /
                                         static_cast<double>(state.iterations());

    const std::uint64_t rebuiltBefore = bench_support::AllocationCount();
    backdrop.RebuiltFrame();
    state.counters["rebuilt_allocs_per_frame"] = static_cast<double>(bench_support::AllocationCount() - rebuiltBefore);
    const double rebuiltUs = MicrosecondsPerFrame([&backdrop] { backdrop.RebuiltFrame(); });
    const double placedUs = MicrosecondsPerFrame([&backdrop] { backdrop.Frame(); });
    state.counters["placed_us_per_frame"] = placedUs;
    state.counters["rebuilt_us_per_frame"] = rebuiltUs;
    state.counters["times_faster"] = rebuiltUs / placedUs;
}
BENCHMARK(BM_ScrollingBackgroundFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
