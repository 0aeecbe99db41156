#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

// A component that moves its object every frame, like a projectile or a drifting enemy.
class Drifter final : public engine::Component {
public:
    void Update() override {
        engine::Transform& transform = GetTransform();
        engine::Vector3 position = transform.LocalPosition();
        position.y += 2.0f * engine::Time::DeltaTime();
        transform.SetLocalPosition(position);
    }
};

// One 60 Hz frame through every phase with that many updating objects.
void BM_FrameTick(benchmark::State& state) {
    engine::Engine::ResetStatics();
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("Drifter").AddComponent<Drifter>();
    for (auto _ : state) engine::Engine::Tick(1.0 / 60.0);
    engine::Engine::ResetStatics();
}
BENCHMARK(BM_FrameTick)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

constexpr double RunSeconds = 0.25;

double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Wall seconds a loop takes to run RunSeconds of virtual time.
double TimeOfRun(engine::FrameLoop& loop) {
    const double start = WallSeconds();
    loop.RunFor(RunSeconds);
    return WallSeconds() - start;
}

// A fast run with no outside work in flight, against the naive loop that paces every frame to the
// wall clock; "times_faster" is the paced run's wall time over the fast run's.
void BM_FastRunFor(benchmark::State& state) {
    engine::Engine::ResetStatics();
    static const double paced = [] {
        engine::FrameLoop loop({.realtime = true});
        return TimeOfRun(loop);
    }();
    engine::FrameLoop loop;
    double fast = 0;
    for (auto _ : state) fast += TimeOfRun(loop);
    state.counters["times_faster"] = paced / (fast / static_cast<double>(state.iterations()));
    engine::Engine::ResetStatics();
}
BENCHMARK(BM_FastRunFor)->Unit(benchmark::kMicrosecond);

}  // namespace
