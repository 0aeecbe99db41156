/*
 * Times raising an event to 1 or 16 handlers, and swapping one handler for another while 1000 or
 * 4000 stay connected. The swap runs through one template over two event types, the engine's and a
 * copying baseline, so both do the same steps. The engine's run then times the baseline itself and
 * reports the ratio as a counter.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"

namespace {

void BM_EventRaise(benchmark::State& state) {
    engine::Event<int> event;
    int sum = 0;
    for (int i = 0; i < state.range(0); ++i) event.Add([&](int v) { sum += v; });
    for (auto _ : state) event.Raise(1);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EventRaise)->Arg(1)->Arg(16);

// The naive way as baseline: the whole list is copied on every add and remove, so a raise keeps its list.
class CopyOnWriteEvent {
public:
    engine::ConnectionId Add(std::function<void(int)> handler) {
        auto next = std::make_shared<List>(*handlers_);
        next->push_back({++lastId_, std::move(handler)});
        handlers_ = std::move(next);
        return lastId_;
    }
    // An unknown id still costs a full copy and leaves the same handlers in the same order.
    void Remove(engine::ConnectionId id) {
        auto next = std::make_shared<List>();
        for (const auto& entry : *handlers_)
            if (entry.id != id) next->push_back(entry);
        handlers_ = std::move(next);
    }

private:
    struct Entry {
        engine::ConnectionId id;
        std::function<void(int)> handler;
    };
    using List = std::vector<Entry>;
    // Starts as an empty list, not null, since Add and Remove dereference it unchecked.
    std::shared_ptr<const List> handlers_ = std::make_shared<List>();
    engine::ConnectionId lastId_ = 0;
};

// Views coming and going: with `count` handlers connected, the oldest disconnects and a new one connects.
template <typename EventType>
struct Churn {
    EventType event;
    std::deque<engine::ConnectionId> ids;

    explicit Churn(int count) {
        for (int i = 0; i < count; ++i) ids.push_back(event.Add([](int) {}));
    }
    // Needs a count of at least 1, as front() on an empty deque is undefined. With 1000 handlers
    // the baseline copies 999 entries to remove one, then the same 999 again to add one.
    void Step() {
        event.Remove(ids.front());
        ids.pop_front();
        ids.push_back(event.Add([](int) {}));
    }
};

double SecondsPerStep(Churn<CopyOnWriteEvent>& churn, int steps) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) churn.Step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / steps;
}

void BM_EventChurnCopyOnWrite(benchmark::State& state) {
    Churn<CopyOnWriteEvent> churn(static_cast<int>(state.range(0)));
    for (auto _ : state) churn.Step();
}
BENCHMARK(BM_EventChurnCopyOnWrite)->Arg(1000)->Arg(4000);

// Reports how many times faster than the copy-on-write baseline, timed in the same run.
void BM_EventChurn(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Churn<engine::Event<int>> churn(count);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) churn.Step();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / state.iterations();

    Churn<CopyOnWriteEvent> baseline(count);
    // Baseline time over engine time, so above 1 means the engine's event is faster. The fixed 500
    // steps bound the slow side's cost.
    state.counters["vsCopyOnWrite"] = SecondsPerStep(baseline, 500) / seconds;
}
BENCHMARK(BM_EventChurn)->Arg(1000)->Arg(4000);

}  // namespace
