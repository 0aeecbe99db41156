#pragma once
// The marker on every pooled object: its pool key, whether it idles in the pool, and the baseline
// of its authored state, captured once when the pool makes the object.
//
// The baseline covers, for the object and every descendant (inactive ones included, the object's
// own first): the name, local position, rotation and scale and the active flag; then, for every
// component of the tree, its enabled flag and, when its registered type records one, its typed state.
// Children and components added after the capture are left as they are.

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "framework/pooling/ComponentSnapshot.h"
#include "framework/pooling/TransformSnapshot.h"

namespace halvicorn {

namespace detail {
class Pool;
}

class PooledRef final : public engine::Component {
public:
    // The key of the pool the object belongs to; empty until a pool makes it.
    const std::string& PoolKey() const { return poolKey_; }
    void SetPoolKey(std::string key) { poolKey_ = std::move(key); }
    // True while the object idles in its pool.
    bool IsInPool() const { return isInPool_; }

    // Records the current state of the tree as its baseline, replacing an earlier one.
    void CaptureBaseline();
    // Puts the tree back into its baseline: every node in capture order, then every component.
    void RestoreBaseline() const;

private:
    friend class detail::Pool;

    std::string poolKey_;
    bool isInPool_ = false;
    std::vector<TransformSnapshot> transforms_;
    std::vector<ComponentSnapshot> components_;
};

}  // namespace halvicorn
