#include "platform/files/FileWorker.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/MainThread.h"
#include "engine/core/Statics.h"

namespace platform {
namespace {

struct State {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> queue;
    bool busy = false;
    bool stopping = false;
    std::thread thread;
    // Completions of work handed in before a reset belong to a finished run and are dropped.
    std::atomic<std::uint64_t> generation{0};

    ~State() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        if (thread.joinable()) thread.join();
    }

    void Loop() {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return stopping || !queue.empty(); });
            if (queue.empty()) return;
            std::function<void()> job = std::move(queue.front());
            queue.pop_front();
            busy = true;
            lock.unlock();
            job();
            lock.lock();
            busy = false;
            changed.notify_all();
        }
    }
};

State& S() {
    // The main-thread queue is touched first so that it is built earlier and destroyed later than
    // this state, whose destructor still finishes queued work (and posts its completions) at exit.
    [[maybe_unused]] static const std::size_t mainThreadFirst = engine::MainThread::PendingCount();
    static State state;
    return state;
}

}  // namespace

void FileWorker::Run(std::function<void()> work, std::function<void()> done) {
    State& state = S();
    const std::uint64_t generation = state.generation.load();
    engine::MainThread::BeginOutsideWork();
    auto job = [&state, generation, work = std::move(work), done = std::move(done)]() mutable {
        work();
        engine::MainThread::Post([&state, generation, done = std::move(done)] {
            if (generation != state.generation.load()) return;
            engine::MainThread::EndOutsideWork();
            done();
        });
    };
    {
        std::lock_guard lock(state.mutex);
        if (!state.thread.joinable()) state.thread = std::thread([&state] { state.Loop(); });
        state.queue.push_back(std::move(job));
    }
    state.changed.notify_all();
}

void FileWorker::ResetStatics() {
    State& state = S();
    std::unique_lock lock(state.mutex);
    state.changed.wait(lock, [&state] { return state.queue.empty() && !state.busy; });
    ++state.generation;
}

ENGINE_REGISTER_STATICS(Platform, &FileWorker::ResetStatics);

}  // namespace platform
