/*
 * Keeps a locked queue of calls that the main thread empties a batch at a time, beside a count of
 * outside work that FrameLoop reads to decide on pacing.
 */
#include "engine/core/MainThread.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/core/Statics.h"

namespace engine::MainThread {
namespace {

struct State {
    std::mutex mutex;
    std::vector<std::function<void()>> queue;
    std::atomic<int> outsideWork{0};
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void Post(std::function<void()> call) {
    std::lock_guard lock(S().mutex);
    S().queue.push_back(std::move(call));
}

void RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(S().mutex);
        // The swap keeps the lock short and lets the calls run without it; the mutex is not
        // recursive, so a call that posts would otherwise deadlock.
        batch.swap(S().queue);
    }
    for (auto& call : batch) call();
}

std::size_t PendingCount() {
    std::lock_guard lock(S().mutex);
    return S().queue.size();
}

// Each begin needs its matching end, or FrameLoop keeps pacing.
void BeginOutsideWork() { ++S().outsideWork; }
void EndOutsideWork() { --S().outsideWork; }
int OutsideWorkInFlight() { return S().outsideWork.load(); }

void ResetStatics() {
    std::lock_guard lock(S().mutex);
    S().queue.clear();
    S().outsideWork = 0;
}

ENGINE_REGISTER_STATICS(Calls, &ResetStatics);

}  // namespace engine::MainThread
