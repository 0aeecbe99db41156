#pragma once
// Finds the first target a projectile's step crosses.

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/math/Vector.h"

namespace quorbit {

class TargetModel;

// Sweeps a circle of the radius from `from` along the unit direction for length, skipping the excluded target
// (none for null). The caller has the step's direction and length already, so the resolver takes them rather
// than normalising again. True with target and point set when a target is crossed; target is borrowed for
// the call. A query only: it runs inside the projectile system's walk and must not fire or release
// projectiles. The vectors go by reference: by value they are repacked through memory on the way through the
// function wrapper, a stall on every step.
//
// Every copy shares the one query it was made from, so the configs copied from one weapon's config, and every
// shot fired with them, call the same object: copying one copies no callable, and the walk over the shots
// reads one query, not one per shot.
class ProjectilePathHitResolver {
public:
    using Query =
        std::function<bool(const engine::Vector3& from, const engine::Vector3& dir, float length, float radius,
                           TargetModel* excluded, TargetModel*& target, engine::Vector3& point)>;

    ProjectilePathHitResolver() = default;
    ProjectilePathHitResolver(std::nullptr_t) {}
    template <typename F>
    requires(!std::same_as<std::remove_cvref_t<F>, ProjectilePathHitResolver> && std::constructible_from<Query, F&&>)
        ProjectilePathHitResolver(F&& query) {
        Query made(std::forward<F>(query));
        if (made) query_ = std::make_shared<const Query>(std::move(made));
    }

    explicit operator bool() const { return query_ != nullptr; }
    bool operator()(const engine::Vector3& from, const engine::Vector3& dir, float length, float radius,
                    TargetModel* excluded, TargetModel*& target, engine::Vector3& point) const {
        return (*query_)(from, dir, length, radius, excluded, target, point);
    }

private:
    std::shared_ptr<const Query> query_;
};

}  // namespace quorbit
