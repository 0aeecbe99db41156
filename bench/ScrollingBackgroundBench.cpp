/*
 * Sets up a small stage with its own assets in a temporary folder and measures what moving
 * backdrop tiles costs. The first benchmark drives whole engine frames, counting allocations and
 * then timing plain frames against rebuilt ones. The second calls a single layer directly and
 * compares it with setting the tiles' world poses one by one. The speed ratios come from a timing
 * helper separate from the benchmark library's loop, so both sides of a ratio are measured alike.
 */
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
#include "engine/math/Quaternion.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "presentation/StageLayoutPreset.h"
#include "stage/backdrop/ScrollingBackground.h"
#include "stage/backdrop/ScrollingBackgroundLayerRuntime.h"
#include "support/TempFolder.h"

// A frame of a scrolling backdrop of two layers under a moving camera, whose tiles were made once and
// are only placed, against the same frame rebuilding the tiles of both layers first (clear and configure
// again): time and heap allocations per frame, and how many times as fast placing is. And one layer's
// placement under a parent chain as deep as in play, against setting every tile's world pose through
// that chain.

namespace {

struct Backdrop {
    Backdrop() {
        engine::Engine::ResetStatics();
        std::filesystem::create_directories(assets.Path() / "Prefabs/InGame");
        std::filesystem::create_directories(assets.Path() / "Sprites");
        // The folders must exist first, as ofstream does not create them. Each stream is a
        // temporary that closes at the end of its statement, so the files are complete before the
        // root is set.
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

    // The constructor and RebuiltFrame share this call, so a rebuild uses the same camera, layers
    // and flags as the first set-up.
    void Configure() { background->Configure(*camera, {0, 1, 0}, layers, 1, false, false, false); }
    void Frame() {
        // The camera moves before the tick, and the shift adds up: 100 frames take it 1 unit right
        // and 5 up, with z unchanged.
        camera->GetTransform().SetPosition(camera->GetTransform().Position() + engine::Vector3{0.01f, 0.05f, 0});
        engine::Engine::Tick(1.0 / 60);
    }
    // Ends in the same Frame, so what it costs beyond a plain frame is the Clear and Configure.
    void RebuiltFrame() {
        background->Clear();
        Configure();
        Frame();
    }

    // Members are destroyed after the destructor's body, so the folder is still there while the
    // engine resets. The camera and background pointers own nothing.
    testing_support::TempFolder assets;
    engine::Camera* camera = nullptr;
    std::vector<quorbit::ScrollingBackgroundLayer> layers;
    quorbit::ScrollingBackground* background = nullptr;
};

// Runs until both 10 frames and 100 ms are reached, then divides: frames of 1 ms give about 100 of
// them, frames of 50 ms stop at 10. The call through std::function is part of both sides' times.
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
    // One frame outside the count keeps first-frame allocations out of the average.
    backdrop.Frame();
    const std::uint64_t allocationsBefore = bench_support::AllocationCount();
    for (auto _ : state) backdrop.Frame();
    state.counters["allocs_per_frame"] = static_cast<double>(bench_support::AllocationCount() - allocationsBefore) /
                                         static_cast<double>(state.iterations());

    // A single rebuilt frame is counted, so this figure is no average.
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

void BM_ScrollingBackgroundLayerPlace(benchmark::State& state) {
    Backdrop backdrop;
    // As in play: the field, its background group, the backdrop, then the layer's holder over the tiles.
    engine::GameObject& field = engine::GameObject::Create("Field");
    field.GetTransform().SetPosition({0.5f, -2, 0});
    engine::GameObject& group = engine::GameObject::Create("@Background", &field);
    engine::GameObject& parent = engine::GameObject::Create("Backdrop", &group);
    const quorbit::ScrollingBackgroundLayer& config = backdrop.layers.front();
    quorbit::ScrollingBackgroundLayerRuntime layer(parent, config, config.SpriteForStage(1), 0,
                                                   quorbit::BackdropTilingMode::Scrolling, {0, 0, -10});
    const quorbit::BackdropFrame frame{.Direction = {0, 1, 0},
                                       .CameraPosition = {0.2f, 3, -10},
                                       .ViewSize = {9, 16},
                                       .Dt = 1.0f / 60,
                                       .RotationDegrees = 12,
                                       .TravelSpeed = 3};
    // The scale and positions are read back from the tiles below, so the layer has to be placed
    // once first.
    layer.Place(frame);
    const float cover = parent.Child(0)->Child(0)->GetTransform().LocalScale().x;

    struct TilePose {
        engine::Transform* transform;
        engine::Vector3 position;
    };
    // World positions are copied once, so the walk writes fixed values and its time includes no
    // reading or computing of poses.
    std::vector<TilePose> tiles;
    for (engine::GameObject* tile : parent.Child(0)->Children())
        tiles.push_back({&tile->GetTransform(), tile->GetTransform().Position()});
    const engine::Quaternion rotation = engine::Quaternion::Euler(0, 0, frame.RotationDegrees);
    // The same poses set in world terms, each setter walking the tile's parents.
    const auto walk = [&tiles, cover, rotation] {
        for (const TilePose& tile : tiles) {
            tile.transform->SetLocalScale({cover, cover, 1});
            tile.transform->SetPosition(tile.position);
            tile.transform->SetRotation(rotation);
        }
    };

    for (auto _ : state) benchmark::DoNotOptimize(layer.Place(frame));
    const double placedUs = MicrosecondsPerFrame([&layer, &frame] { benchmark::DoNotOptimize(layer.Place(frame)); });
    // Timed last, because the walk writes to the layer's own tiles; no placement is measured after
    // it.
    const double walkedUs = MicrosecondsPerFrame(walk);
    state.counters["tiles"] = static_cast<double>(tiles.size());
    state.counters["placed_us"] = placedUs;
    state.counters["walked_us"] = walkedUs;
    state.counters["times_faster"] = walkedUs / placedUs;
}
BENCHMARK(BM_ScrollingBackgroundLayerPlace)->Unit(benchmark::kMicrosecond);

}  // namespace
