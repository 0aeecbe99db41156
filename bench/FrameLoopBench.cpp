#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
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

}  // namespace
