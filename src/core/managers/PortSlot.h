#pragma once
// How a floor reaches an implementation that lives on a floor above it: the lower floor defines the
// interface and names a slot for it, and the root installs the implementation. The slot shares ownership,
// so what is installed lives as long as it stays installed. Each slot's .cpp registers its ResetStatics,
// which empties it. Main thread only.

#include <memory>
#include <utility>

namespace quorbit {

template <typename Interface>
class PortSlot {
public:
    PortSlot() = delete;

    // None while nothing is installed.
    static Interface* Current() { return installed_.get(); }
    // None removes it.
    static void Install(std::shared_ptr<Interface> implementation) { installed_ = std::move(implementation); }

    static void ResetStatics() { installed_.reset(); }

private:
    static inline std::shared_ptr<Interface> installed_;
};

}  // namespace quorbit
