// The busy field: pooled targets and projectiles moving under a field object, a stream of spawns and
// releases through the framework's pools, and a HUD canvas of laid-out elements.

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/pooling/Pools.h"

namespace {

using engine::GameObject;

// Moves its object along its velocity every frame, as targets and projectiles do.
class StressMover final : public engine::Component {
public:
    struct State {
        engine::Vector3 velocity;
    };
    State CaptureState() const { return {velocity_}; }
    void RestoreState(const State& state) { velocity_ = state.velocity; }
    void SetFields(const nlohmann::json& fields) {
        velocity_.x = fields.value("vx", velocity_.x);
        velocity_.y = fields.value("vy", velocity_.y);
    }
    void Aim(float angle) { velocity_ = {velocity_.y * angle, velocity_.y, 0}; }

protected:
    void Update() override {
        engine::Transform& transform = GetTransform();
        transform.SetLocalPosition(transform.LocalPosition() + velocity_ * engine::Time::DeltaTime());
    }

private:
    engine::Vector3 velocity_;
};

ENGINE_REGISTER_COMPONENT(StressMover, "StressMover");

struct StressCounts {
    int targets;
    int projectiles;
    int targetChurn;      // spawns and releases of targets per frame
    int projectileChurn;  // the same for projectiles
    int hudElements;
};

std::shared_ptr<const engine::Template> MoverTemplate(const std::string& name, float speed, bool withSprite) {
    engine::TemplateNode root{.name = name};
    root.components.push_back({engine::ComponentRegistry::Find("StressMover"), {{"vy", speed}}});
    if (withSprite) root.children.push_back({.name = "Sprite"});
    return std::make_shared<const engine::Template>("", std::move(root));
}

// Keeps the field populated: each frame the oldest objects go back to their pools and as many new ones
// come out, aimed a little differently each time.
class Spawner final : public engine::Component {
public:
    void Configure(GameObject& field, const StressCounts& counts) {
        field_ = &field;
        counts_ = counts;
        targets_.source = MoverTemplate("Target", -1.0f, true);
        projectiles_.source = MoverTemplate("Projectile", 12.0f, false);
        halvicorn::Pools::Prewarm(targets_.source, counts.targets + counts.targetChurn);
        halvicorn::Pools::Prewarm(projectiles_.source, counts.projectiles + counts.projectileChurn);
        for (int i = 0; i < counts.targets; ++i) targets_.live.push_back(Spawn(targets_.source));
        for (int i = 0; i < counts.projectiles; ++i) projectiles_.live.push_back(Spawn(projectiles_.source));
    }

protected:
    void Update() override {
        Churn(targets_, counts_.targetChurn);
        Churn(projectiles_, counts_.projectileChurn);
    }

private:
    // The live objects of one template as a ring, the oldest at next: the harness itself allocates nothing
    // per frame, so the counted allocations are the engine's.
    struct Stream {
        std::shared_ptr<const engine::Template> source;
        std::vector<GameObject*> live;
        std::size_t next = 0;
    };

    GameObject* Spawn(const std::shared_ptr<const engine::Template>& source) {
        GameObject* object = halvicorn::Pools::Spawn(source, field_);
        object->GetComponent<StressMover>()->Aim(static_cast<float>(++spawned_ % 7) * 0.1f - 0.3f);
        return object;
    }
    void Churn(Stream& stream, int count) {
        for (int i = 0; i < count; ++i) {
            GameObject*& oldest = stream.live[stream.next];
            halvicorn::Pools::Release(oldest);
            oldest = Spawn(stream.source);
            stream.next = (stream.next + 1) % stream.live.size();
        }
    }

    GameObject* field_ = nullptr;
    StressCounts counts_{};
    Stream targets_;
    Stream projectiles_;
    int spawned_ = 0;
};

// A portrait HUD: a scaled canvas holding a vertical list of fixed-height images and labels.
std::vector<engine::LayoutElement*> BuildHud(int elements) {
    GameObject& canvasObject = GameObject::Create("Hud");
    canvasObject.AddComponent<engine::Canvas>();
    auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
    scaler.SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetMatchWidthOrHeight(1);
    GameObject& list = GameObject::Create("List", &canvasObject);
    auto& listRect = engine::RectTransform::Of(list);
    listRect.SetAnchorMin(engine::Vector2::Zero());
    listRect.SetAnchorMax(engine::Vector2::One());
    listRect.SetSizeDelta(engine::Vector2::Zero());
    list.AddComponent<engine::VerticalLayoutGroup>().SetSpacing(2);
    std::vector<engine::LayoutElement*> laidOut;
    for (int i = 0; i < elements; ++i) {
        GameObject& element = GameObject::Create("Element" + std::to_string(i), &list);
        engine::RectTransform::Of(element);
        if (i % 2 == 0)
            element.AddComponent<engine::Image>();
        else
            element.AddComponent<engine::Text>().SetText("Label " + std::to_string(i));
        auto& layout = element.AddComponent<engine::LayoutElement>();
        layout.SetPreferredHeight(8);
        laidOut.push_back(&layout);
    }
    return laidOut;
}

// Mean microseconds per frame of each run, by its label, so the doubled run can print its ratio.
std::map<std::string, double>& MicrosByRun() {
    static std::map<std::string, double> micros;
    return micros;
}

void RunStressFrame(benchmark::State& state, bool hudChanges) {
    const int scale = static_cast<int>(state.range(0));
    const StressCounts counts{.targets = 500 * scale,
                              .projectiles = 2000 * scale,
                              .targetChurn = 20 * scale,
                              .projectileChurn = 80 * scale,
                              .hudElements = 200 * scale};
    engine::Engine::ResetStatics();
    GameObject& field = GameObject::Create("Field");
    GameObject::Create("Spawner").AddComponent<Spawner>().Configure(field, counts);
    const std::vector<engine::LayoutElement*> hud = BuildHud(counts.hudElements);
    for (int i = 0; i < 3; ++i) engine::Engine::Tick(1.0 / 60.0);

    std::size_t frame = 0;
    const std::uint64_t allocationsBefore = bench_support::AllocationCount();
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Each pass over the rows flips them all, so exactly one row changes every frame.
        if (hudChanges) hud[frame % hud.size()]->SetPreferredHeight((frame / hud.size()) % 2 == 0 ? 12.0f : 8.0f);
        engine::Engine::Tick(1.0 / 60.0);
        ++frame;
    }
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - began;
    const double micros = spent.count() / static_cast<double>(frame);
    state.counters["us_per_frame"] = micros;
    const auto allocations = static_cast<double>(bench_support::AllocationCount() - allocationsBefore);
    state.counters["allocs_per_frame"] = allocations / static_cast<double>(frame);
    state.counters["allocs_per_spawn"] =
        allocations / (static_cast<double>(frame) * (counts.targetChurn + counts.projectileChurn));
    const std::string run = hudChanges ? "hud changing" : "hud unchanged";
    MicrosByRun()[run + " x" + std::to_string(scale)] = micros;
    if (const auto single = MicrosByRun().find(run + " x1"); scale == 2 && single != MicrosByRun().end())
        state.counters["x2_over_x1"] = micros / single->second;
    engine::Engine::ResetStatics();
}

// 500 targets, 2000 projectiles, 100 spawns and 100 releases a frame and a still HUD of 200 elements
// (argument 1), then twice everything (argument 2).
void BM_StressFrame(benchmark::State& state) { RunStressFrame(state, false); }
BENCHMARK(BM_StressFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The same with one HUD element changing its height every frame.
void BM_StressFrameHudChanging(benchmark::State& state) { RunStressFrame(state, true); }
BENCHMARK(BM_StressFrameHudChanging)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
