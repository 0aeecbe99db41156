#pragma once
// What a cancellation source and its tokens share: the flag and the callbacks still registered.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/async/CancellationToken.h"

namespace engine::detail {

class CancellationState {
public:
    bool IsCancellationRequested() const { return canceled_; }
    // Sets the flag and runs each registered callback once, in registration order. A callback
    // unregistered by an earlier one does not run. Later calls do nothing.
    void Cancel();
    // Returns the id that Remove takes. Only while not cancelled.
    std::uint64_t Add(std::function<void()> callback);
    // Removing an unknown or finished id does nothing.
    void Remove(std::uint64_t id);
    // Keeps a registration on a parent token alive as long as this state.
    void Keep(CancellationRegistration registration);

private:
    bool canceled_ = false;
    std::uint64_t lastId_ = 0;
    std::map<std::uint64_t, std::function<void()>> callbacks_;
    std::vector<CancellationRegistration> parents_;
};

}  // namespace engine::detail
