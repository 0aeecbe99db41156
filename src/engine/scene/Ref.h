#pragma once
// Weak handles to scene objects and components. Every tracked object holds a slot in one dense table of
// generations; a handle remembers the slot and the generation it saw, so a handle to something destroyed
// reads as none instead of dangling, and checking one reads four bytes from a table that stays in cache.

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

namespace detail {
// The slots of the tracked objects. A slot's generation moves on when its object goes, before the slot is
// handed to another, so only the handles taken from the living object match it. Main thread only.
class ObjectSlots {
public:
    struct Token {
        std::uint32_t slot = 0;
        std::uint32_t generation = 0;  // 0 matches no slot
    };
    static Token Acquire();
    static void Release(std::uint32_t slot);
    static bool IsLive(Token token) { return token.generation != 0 && generations_[token.slot] == token.generation; }

private:
    static inline std::uint32_t* generations_ = nullptr;  // never freed: objects may outlive the statics at exit
};
}  // namespace detail

// Base of everything a handle can point at: game objects and components.
class Object {
public:
    Object() : token_(detail::ObjectSlots::Acquire()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { detail::ObjectSlots::Release(token_.slot); }

    // What handles compare against; it reads as gone once the object is destroyed.
    detail::ObjectSlots::Token Liveness() const { return token_; }

private:
    detail::ObjectSlots::Token token_;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) : object_(object) {  // implicit: a handle is taken wherever a pointer is
        if (object) token_ = object->Liveness();
    }
    // A handle to an interface that a tracked object implements: Ref<IProvider> from a component.
    template <typename U>
    requires(std::is_base_of_v<Object, U>&& std::is_convertible_v<U*, T*>) Ref(U* object) : object_(object) {
        if (object) token_ = object->Liveness();
    }
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}  // derived to base

    // The object, or nullptr once it has been destroyed (or for an empty handle).
    T* Get() const { return detail::ObjectSlots::IsLive(token_) ? object_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* object_ = nullptr;
    detail::ObjectSlots::Token token_;
};

class GameObject;
using ObjectHandle = Ref<GameObject>;

}  // namespace engine
