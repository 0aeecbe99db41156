#pragma once
// Requests cancellation of the work holding its tokens. Copies share one flag. Main thread only.

#include <memory>
#include <vector>

#include "engine/async/CancellationToken.h"

namespace engine {

class CancellationTokenSource {
public:
    CancellationTokenSource();
    // A source that is also cancelled when any of the given tokens is (at once if one already is).
    static CancellationTokenSource CreateLinked(const std::vector<CancellationToken>& tokens);

    CancellationToken Token() const;
    bool IsCancellationRequested() const;
    // Runs the tokens' callbacks, in registration order; later calls do nothing.
    void Cancel();

private:
    std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace engine
