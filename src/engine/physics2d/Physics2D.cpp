#include "engine/physics2d/Physics2D.h"

#include <algorithm>

#include "engine/physics2d/detail/ColliderHits.h"
#include "engine/physics2d/detail/ColliderIndex.h"
#include "engine/physics2d/detail/ShapeQueries.h"

namespace engine {
namespace {

// Only the colliders whose bounds meet the query's are tested, in enable order.
std::vector<Collider2D*> Overlapping(const Shape2D& query, std::uint32_t layerMask, bool firstOnly) {
    const detail::ColliderIndex& index = detail::ColliderIndex::Current();
    std::vector<int> candidates;
    index.Tree().Overlapping(detail::Bounds2D::Of(query), candidates);
    std::vector<Collider2D*> found;
    for (const int i : candidates) {
        const detail::IndexedCollider& entry = index.Entries()[i];
        if (!entry.collider || !detail::InMask(*entry.collider, layerMask) || !detail::Overlaps(entry.shape, query))
            continue;
        found.push_back(entry.collider);
        if (firstOnly) break;
    }
    return found;
}

Collider2D* FirstOverlapping(const Shape2D& query, std::uint32_t layerMask) {
    const auto found = Overlapping(query, layerMask, true);
    return found.empty() ? nullptr : found.front();
}

// Only the colliders whose bounds the cast enters are swept; for the nearest hit, none beyond it.
// Hits at the same distance keep the enable order.
std::vector<RaycastHit2D> Cast(Vector2 origin, float radius, Vector2 direction, float distance, std::uint32_t layerMask,
                               bool nearestOnly) {
    const auto cast = detail::Cast2D::Make(origin, radius, direction, distance, layerMask);
    if (!cast) return {};
    const detail::ColliderIndex& index = detail::ColliderIndex::Current();
    struct Found {
        int entry;
        RaycastHit2D hit;
        bool operator<(const Found& other) const {
            return hit.distance != other.hit.distance ? hit.distance < other.hit.distance : entry < other.entry;
        }
    };
    std::vector<Found> found;
    const detail::Ray2D ray(cast->origin, cast->unit);
    index.Tree().Crossed(ray, cast->radius, cast->distance, [&](int i) {
        const detail::IndexedCollider& entry = index.Entries()[i];
        if (!entry.collider || !detail::InMask(*entry.collider, layerMask)) return cast->distance;
        if (const auto hit = detail::CastHit(*entry.collider, entry.shape, *cast)) {
            const Found candidate{i, *hit};
            if (!nearestOnly)
                found.push_back(candidate);
            else if (found.empty() || candidate < found.front())
                found.assign(1, candidate);
        }
        return nearestOnly && !found.empty() ? found.front().hit.distance : cast->distance;
    });
    std::sort(found.begin(), found.end());
    std::vector<RaycastHit2D> hits;
    for (const Found& f : found) hits.push_back(f.hit);
    return hits;
}

std::optional<RaycastHit2D> Nearest(Vector2 origin, float radius, Vector2 direction, float distance,
                                    std::uint32_t layerMask) {
    const auto hits = Cast(origin, radius, direction, distance, layerMask, true);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

}  // namespace

Collider2D* Physics2D::OverlapPoint(Vector2 point, std::uint32_t layerMask) {
    return FirstOverlapping(Circle2D{point, 0}, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, std::uint32_t layerMask) {
    return FirstOverlapping(Circle2D{center, std::max(radius, 0.0f)}, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, std::uint32_t layerMask) {
    return Overlapping(Circle2D{center, std::max(radius, 0.0f)}, layerMask, false);
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angleDegrees, std::uint32_t layerMask) {
    return FirstOverlapping(Box2D::FromAngle(center, size, angleDegrees), layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees,
                                                  std::uint32_t layerMask) {
    return Overlapping(Box2D::FromAngle(center, size, angleDegrees), layerMask, false);
}

std::optional<RaycastHit2D> Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                               std::uint32_t layerMask) {
    return Nearest(origin, 0, direction, distance, layerMask);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                std::uint32_t layerMask) {
    return Cast(origin, 0, direction, distance, layerMask, false);
}

std::optional<RaycastHit2D> Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                                  std::uint32_t layerMask) {
    return Nearest(origin, radius, direction, distance, layerMask);
}

}  // namespace engine
