#pragma once
// Queries that compute and test every enabled collider's shape in enable order: the baseline the
// benchmarks measure the broad phase against, with the same results in the same order.

#include <cstdint>
#include <vector>

#include "engine/physics2d/detail/ColliderHits.h"

namespace engine::detail {

std::vector<Collider2D*> BruteForceOverlapping(const Shape2D& query, std::uint32_t layerMask, bool firstOnly);
// Nearest first.
std::vector<RaycastHit2D> BruteForceCast(const Cast2D& cast);

}  // namespace engine::detail
