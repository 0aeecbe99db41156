#include "engine/async/CancellationTokenSource.h"

#include "engine/async/detail/CancellationState.h"

namespace engine {

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<detail::CancellationState>()) {}

CancellationTokenSource CancellationTokenSource::CreateLinked(const std::vector<CancellationToken>& tokens) {
    CancellationTokenSource linked;
    // The parents hold only a weak reference, so a linked source that dies unregisters from them.
    std::weak_ptr<detail::CancellationState> weak = linked.state_;
    for (const CancellationToken& token : tokens) {
        linked.state_->Keep(token.Register([weak] {
            if (auto state = weak.lock()) state->Cancel();
        }));
        if (linked.IsCancellationRequested()) break;
    }
    return linked;
}

CancellationToken CancellationTokenSource::Token() const { return CancellationToken(state_); }

bool CancellationTokenSource::IsCancellationRequested() const { return state_->IsCancellationRequested(); }

void CancellationTokenSource::Cancel() {
    // A callback may destroy this source; the state it is walking stays alive until the walk ends.
    const std::shared_ptr<detail::CancellationState> state = state_;
    state->Cancel();
}

}  // namespace engine
