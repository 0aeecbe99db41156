#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/GameObject.h"

namespace {

constexpr int kColumns = 20;
constexpr float kSpacing = 0.6f;

// Enemies in formation: rows of kColumns circle colliders, kSpacing apart, above the player.
void PlaceFormation(int count) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject& enemy = engine::GameObject::Create("Enemy");
        enemy.GetTransform().SetPosition({(i % kColumns) * kSpacing, 5.0f + (i / kColumns) * kSpacing, 0});
        enemy.AddComponent<engine::CircleCollider2D>().SetRadius(0.25f);
    }
}

// Bullet-sized circles swept over the formation's columns, half of them between enemies.
void BM_OverlapCircle(benchmark::State& state) {
    engine::Engine::ResetStatics();
    PlaceFormation(static_cast<int>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        float x = (step % (kColumns * 2)) * kSpacing * 0.5f;
        float y = 5.0f + (step % 15) * kSpacing;
        benchmark::DoNotOptimize(engine::Physics2D::OverlapCircle({x, y}, 0.1f));
        ++step;
    }
    engine::Engine::ResetStatics();
}
BENCHMARK(BM_OverlapCircle)->Arg(100)->Arg(300);

// Upward rays from the player's line, one per column and between columns, nearest hit wanted.
void BM_Raycast(benchmark::State& state) {
    engine::Engine::ResetStatics();
    PlaceFormation(static_cast<int>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        float x = (step % (kColumns * 2)) * kSpacing * 0.5f;
        benchmark::DoNotOptimize(engine::Physics2D::Raycast({x, 0}, {0, 1}, 20.0f));
        ++step;
    }
    engine::Engine::ResetStatics();
}
BENCHMARK(BM_Raycast)->Arg(100)->Arg(300);

}  // namespace
