// Checked handles: how anything points at an object that it does not own.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace pelrook {

// Base of everything that a Ref can point at, and so of every owner of subscriptions, routines and tweens.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { Expire(); }

protected:
    // Kills the handles ahead of the destructor.
    void Expire() { *_alive = false; }

private:
    template <class>
    friend class Ref;

    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class DeadRefError : public std::logic_error {
public:
    explicit DeadRefError(const std::type_info& pointerType);
};

// Tests false once its object is destroyed; using it then throws DeadRefError.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _object(object), _alive(object ? static_cast<const Tracked*>(object)->_alive : nullptr) {}
    Ref(T& object) : Ref(&object) {}

    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other)
        : _object(other.Get()), _alive(other._alive) {}

    explicit operator bool() const { return _alive && *_alive; }

    // True for a handle that once had an object, as opposed to one that was never set.
    bool IsDead() const { return _alive && !*_alive; }

    // The object, or null.
    T* Get() const { return *this ? _object : nullptr; }

    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!*this) throw DeadRefError(typeid(T*));
        return *_object;
    }

    // The same object as a derived or sibling type; empty when it is not one.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    // Identity outlasts the object: a dead handle equals its copies, and never a newcomer at the same address.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return _alive == other._alive;
    }
    bool operator==(const T* object) const { return Get() == object; }

private:
    template <class>
    friend class Ref;

    T* _object = nullptr;
    std::shared_ptr<bool> _alive;
};

}  // namespace pelrook
