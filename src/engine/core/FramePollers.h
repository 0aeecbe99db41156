#pragma once
// Services of higher layers that must be driven every frame (the HTTP client) register here;
// Engine::Tick runs them in its input-and-signals phase.

#include <cstdint>
#include <functional>

namespace engine::FramePollers {

using PollerId = std::uint64_t;

PollerId Add(std::function<void()> poll);
void Remove(PollerId id);
// Runs every poller in registration order; called by Engine::Tick only.
void PollAll();
void ResetStatics();

}  // namespace engine::FramePollers
