#pragma once
// A handle to a service that is either a plain object held by shared ownership or a component owned by
// its scene object. A watched component reads as none once it is freed, so a holder of the handle never
// calls into a destroyed one.

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/scene/Ref.h"

namespace engine {

template <typename T>
class AnyRef {
public:
    AnyRef() = default;
    AnyRef(std::nullptr_t) {}
    // Shares ownership of a plain object.
    template <typename U>
    requires std::is_convertible_v<U*, T*> AnyRef(std::shared_ptr<U> shared) : shared_(std::move(shared)) {}
    // Watches a tracked object without owning it.
    template <typename U>
    requires std::is_convertible_v<U*, T*> AnyRef(const Ref<U>& watched) : watched_(watched) {}

    // The target, or nullptr for an empty handle or a watched target that has been freed.
    T* Get() const { return shared_ ? shared_.get() : watched_.Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }

private:
    std::shared_ptr<T> shared_;
    Ref<T> watched_;
};

}  // namespace engine
