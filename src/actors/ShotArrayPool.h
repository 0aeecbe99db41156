#pragma once
// Point arrays that a shot lends its payload for the raise of Fired, shared by every shooter so that a
// warm pool hands out arrays without allocating. Main thread only.

#include <span>
#include <vector>

#include "engine/math/Vector.h"

namespace quorbit {

class ShotArrayPool {
public:
    ShotArrayPool() = delete;

    // One rented array; going out of scope hands it back, also while an exception passes.
    class Lease {
    public:
        Lease(Lease&& other) noexcept;
        Lease& operator=(Lease&&) = delete;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease();

        std::span<engine::Vector3> Points() { return points_; }

    private:
        friend class ShotArrayPool;
        explicit Lease(std::vector<engine::Vector3> points) : points_(std::move(points)) {}

        std::vector<engine::Vector3> points_;
        bool held_ = true;
    };

    // An array of length points (at least 0), all zero.
    static Lease Rent(int length);
    // Frees the arrays handed back so far; also runs at every statics reset.
    static void ResetStatics();
};

}  // namespace quorbit
