/*
 * Recycles point vectors through one shared free list: Rent takes the last one returned, and the
 * destructor of its Lease puts it back with its capacity.
 */
#include "actors/ShotArrayPool.h"

#include <algorithm>

#include "engine/core/Statics.h"

namespace quorbit {

namespace {

std::vector<std::vector<engine::Vector3>>& Free() {
    static std::vector<std::vector<engine::Vector3>> free;
    return free;
}

ENGINE_REGISTER_STATICS(Game, &ShotArrayPool::ResetStatics);

}  // namespace

ShotArrayPool::Lease::Lease(Lease&& other) noexcept : points_(std::move(other.points_)), held_(other.held_) {
    // Only the new lease may return the array; otherwise the emptied vector would enter the list
    // as well.
    other.held_ = false;
}

ShotArrayPool::Lease::~Lease() {
    if (held_) Free().push_back(std::move(points_));
}

ShotArrayPool::Lease ShotArrayPool::Rent(int length) {
    std::vector<engine::Vector3> points;
    if (!Free().empty()) {
        points = std::move(Free().back());
        Free().pop_back();
    }
    // Overwrites every element, so no points of an earlier shot remain, and a negative length
    // gives an empty array.
    points.assign(static_cast<std::size_t>(std::max(0, length)), engine::Vector3{});
    return Lease(std::move(points));
}

void ShotArrayPool::ResetStatics() { Free().clear(); }

}  // namespace quorbit
