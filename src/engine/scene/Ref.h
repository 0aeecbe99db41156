#pragma once
// Weak handles to scene objects and components. Every tracked object owns a liveness token;
// a handle watches it, so a handle to something destroyed reads as none instead of dangling.

#include <memory>
#include <type_traits>

namespace engine {

// Base of everything a handle can point at: game objects and components.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // The token handles watch; it dies with the object.
    std::weak_ptr<const void> Liveness() const { return liveness_; }

private:
    std::shared_ptr<const char> liveness_ = std::make_shared<const char>('\0');
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) : object_(object) {  // implicit: a handle is taken wherever a pointer is
        if (object) liveness_ = object->Liveness();
    }
    // A handle to an interface that a tracked object implements: Ref<IProvider> from a component.
    template <typename U>
    requires(std::is_base_of_v<Object, U>&& std::is_convertible_v<U*, T*>) Ref(U* object) : object_(object) {
        if (object) liveness_ = object->Liveness();
    }
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}  // derived to base

    // The object, or nullptr once it has been destroyed (or for an empty handle).
    T* Get() const { return liveness_.expired() ? nullptr : object_; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* object_ = nullptr;
    std::weak_ptr<const void> liveness_;
};

class GameObject;
using ObjectHandle = Ref<GameObject>;

}  // namespace engine
