#pragma once
// Work handed to the main thread. Anything may post (an I/O thread finishing a read);
// only Engine::Tick runs the queue, so game state is touched on the main thread alone.

#include <functional>

namespace engine::MainThread {

// Thread-safe. Runs during the next deferred-calls phase of a frame.
void Post(std::function<void()> call);
// Runs the calls posted before this phase began; calls they post wait for the next frame.
void RunPending();
// Number of calls waiting.
std::size_t PendingCount();

// Outside work in flight (an HTTP request): while any is counted, a fast run paces
// virtual time to the wall clock so answers land at the moment they would for real.
void BeginOutsideWork();
void EndOutsideWork();
int OutsideWorkInFlight();

void ResetStatics();

}  // namespace engine::MainThread
