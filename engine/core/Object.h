#pragma once
// Base of every engine object that others may refer to, and Ref<T>, the weak handle to one.
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace Engine {

// Shared between an object and every Ref to it; Alive turns false when the object is freed.
struct Lifetime {
    bool Alive = true;
};

// An object that can be referred to weakly. Destroying is deferred to the end of the frame; until then the
// object stays alive (and IsDestroyPending says it is on its way out).
class Object {
public:
    Object() : _lifetime(std::make_shared<Lifetime>()) {}
    virtual ~Object() { _lifetime->Alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsDestroyPending() const { return _destroyPending; }
    const std::shared_ptr<Lifetime>& LifetimeToken() const { return _lifetime; }

protected:
    bool _destroyPending = false;

private:
    std::shared_ptr<Lifetime> _lifetime;
};

// Weak handle to an Object. Never dangles: once the object is freed, IsAlive is false and Get is null.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _ptr(object) {
        if (object) _life = static_cast<const Object*>(object)->LifetimeToken();
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    bool IsAlive() const { return _ptr && _life && _life->Alive; }
    explicit operator bool() const { return IsAlive(); }
    T* Get() const { return IsAlive() ? _ptr : nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    // A handle of another type to the same object, empty when it is not one.
    template <typename U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    // Same object (both dead handles to one object compare equal too).
    friend bool operator==(const Ref& a, const Ref& b) { return a._ptr == b._ptr && (a._ptr == nullptr || a._life == b._life); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T& Checked() const {
        if (!IsAlive()) throw std::logic_error("use of a destroyed object");
        return *_ptr;
    }

    std::shared_ptr<const Lifetime> _life;
    T* _ptr = nullptr;
};

}  // namespace Engine
