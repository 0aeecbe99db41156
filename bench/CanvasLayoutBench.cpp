#include <chrono>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

constexpr int kRows = 200;

// A scaled 1080 x 1920 canvas holding a full-screen column of kRows image rows, laid out once.
class ListScreen {
public:
    ListScreen() {
        engine::Engine::ResetStatics();
        engine::GameObject& canvas = engine::GameObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
        scaler.SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution({1080, 1920});
        scaler.SetMatchWidthOrHeight(1);
        engine::GameObject& list = engine::GameObject::Create("List", &canvas);
        auto& rect = engine::RectTransform::Of(list);
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        list_ = &rect;
        list.AddComponent<engine::VerticalLayoutGroup>().SetChildForceExpandHeight(false);
        for (int i = 0; i < kRows; ++i) {
            engine::GameObject& row = engine::GameObject::Create("Row", &list);
            row.AddComponent<engine::Image>();
            rows_.push_back(&row.AddComponent<engine::LayoutElement>());
            rows_.back()->SetPreferredHeight(8);
        }
        engine::Engine::Tick(1.0 / 60.0);
    }
    ~ListScreen() { engine::Engine::ResetStatics(); }

    // Changes one row's height, a different row each call.
    void ChangeOneRow() {
        engine::LayoutElement& row = *rows_[next_];
        row.SetPreferredHeight(row.PreferredHeight() == 8 ? 9 : 8);
        next_ = (next_ + 1) % kRows;
    }

    engine::RectTransform& List() const { return *list_; }

private:
    engine::RectTransform* list_ = nullptr;
    std::vector<engine::LayoutElement*> rows_;
    int next_ = 0;
};

// Mean microseconds per call of the step.
template <typename Step>
double MicrosPerCall(std::int64_t calls, Step step) {
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t i = 0; i < calls; ++i) step();
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / static_cast<double>(calls);
}

// Times the step, then the same frame with the old UI pass forced before it (every root canvas
// refitted and every layout rebuilt by a walk of the scene), which leaves the step nothing to do;
// the counters give that frame's time and how many times the step's it is.
template <typename Step>
void RunAgainstFullRebuild(benchmark::State& state, Step step) {
    ListScreen screen;
    const bool changing = state.range(0) != 0;
    auto frame = [&] {
        if (changing) screen.ChangeOneRow();
        step();
    };
    for (auto _ : state) frame();
    constexpr std::int64_t calls = 300;  // the full rebuild is slow; this many keeps the run short
    const double ours = MicrosPerCall(calls, frame);
    const double full = MicrosPerCall(calls, [&] {
        if (changing) screen.ChangeOneRow();
        engine::Canvas::ForceUpdateCanvases();
        step();
    });
    state.counters["full_rebuild_us"] = full;
    state.counters["times_cheaper"] = full / ours;
}

// The frame's UI pass alone, with nothing changing (0) or one row changing per frame (1).
void BM_CanvasUiPass(benchmark::State& state) {
    RunAgainstFullRebuild(state, [] { engine::Canvas::UpdateCanvases(); });
}
BENCHMARK(BM_CanvasUiPass)->ArgName("changing")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The whole 60 Hz stress frame around it.
void BM_CanvasFrame(benchmark::State& state) {
    RunAgainstFullRebuild(state, [] { engine::Engine::Tick(1.0 / 60.0); });
}
BENCHMARK(BM_CanvasFrame)->ArgName("changing")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One row changing per frame, laid out by the frame's UI pass, against the same change followed by a
// layout of the whole list; the counter gives how many times the one row's cost the whole list's is.
void BM_ListOneRowChanged(benchmark::State& state) {
    ListScreen screen;
    auto oneRow = [&] {
        screen.ChangeOneRow();
        engine::Canvas::UpdateCanvases();
    };
    for (auto _ : state) oneRow();
    constexpr std::int64_t calls = 2000;
    const double ours = MicrosPerCall(calls, oneRow);
    const double whole = MicrosPerCall(calls, [&] {
        screen.ChangeOneRow();
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(screen.List());
    });
    state.counters["whole_list_us"] = whole;
    state.counters["whole_over_one_row"] = whole / ours;
}
BENCHMARK(BM_ListOneRowChanged)->Unit(benchmark::kMicrosecond);

}  // namespace
