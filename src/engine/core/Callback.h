// A function that belongs to an owner and is not called once that owner is gone.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Ref.h"

namespace pelrook {

// Written `{this, &Screen::OnClosed}` or `{this, [this] { ... }}`, or `{WhileEnabled(), this, &Screen::OnClosed}` for
// an owner apart from the object; a null owner means that it never expires. The function takes either all of the
// arguments or none.
template <class... Args>
class Callback {
public:
    Callback() = default;

    template <class Function>
    requires(!std::is_member_function_pointer_v<Function>) Callback(const Tracked* owner, Function function)
        : _owner(owner) {
        if constexpr (std::is_invocable_v<Function&, Args...>) {
            _function = std::move(function);
        } else {
            _function = [function = std::move(function)](Args...) mutable { function(); };
        }
    }

    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method> Callback(T* owner, Method method)
        : Callback(owner, owner, method) {}

    // A method of an object that lasts only as long as another owner, such as a component's enabled life.
    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method> Callback(const Tracked* owner, T* object, Method method)
        : _owner(owner), _function(Bound<Method>{Self(object, method), method}) {}

    explicit operator bool() const { return _function && !_owner.IsDead(); }

    // Runs a copy, so the function may replace or destroy this callback.
    void operator()(Args... args) const {
        if (!*this) return;
        const auto function = _function;
        function(std::forward<Args>(args)...);
    }

    bool IsOwnedBy(const Tracked* owner) const { return _owner == owner; }

    template <class Method>
    bool Calls(const Tracked* owner, Method method) const {
        const auto* bound = _function.template target<Bound<Method>>();
        return bound && bound->Function == method && IsOwnedBy(owner);
    }

private:
    template <class Class, class Signature>
    static Class* Self(std::type_identity_t<Class>* owner, Signature Class::*) {
        return owner;
    }

    template <class Method>
    struct Bound {
        decltype(Self(nullptr, Method{})) Object;
        Method Function;

        void operator()([[maybe_unused]] Args... args) const {
            if constexpr (std::is_invocable_v<Method, decltype(Object), Args...>) {
                (Object->*Function)(std::forward<Args>(args)...);
            } else {
                (Object->*Function)();
            }
        }
    };

    Ref<const Tracked> _owner;
    std::function<void(Args...)> _function;
};

using Action = Callback<>;

}  // namespace pelrook
