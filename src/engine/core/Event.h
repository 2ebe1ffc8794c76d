// A list of listeners that are called in subscription order and drop out with their owners.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Callback.h"

namespace pelrook {

template <class... Args>
class Event {
public:
    // Takes a method of the owner or any function. Subscribing a method again moves it to the end of the list.
    template <class Owner, class Function>
    void Subscribe(Owner owner, Function function) {
        if constexpr (std::is_member_function_pointer_v<Function>) Unsubscribe(owner, function);
        Subscribe(Listener(owner, std::move(function)));
    }

    // A method of an object for as long as another owner lasts, such as a component's enabled life.
    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method>
    void Subscribe(const Tracked* owner, T* object, Method method) {
        Unsubscribe(owner, method);
        Subscribe(Listener(owner, object, method));
    }

    void Subscribe(Callback<Args...> listener) {
        std::erase_if(Edit(), [](const Listener& other) { return !other; });
        _listeners->push_back(std::move(listener));
    }

    template <class Method>
    void Unsubscribe(const Tracked* owner, Method method) {
        std::erase_if(Edit(), [&](const Listener& listener) { return listener.Calls(owner, method); });
    }

    void Unsubscribe(const Tracked* owner) {
        std::erase_if(Edit(), [&](const Listener& listener) { return listener.IsOwnedBy(owner); });
    }

    void Clear() { _listeners.reset(); }

    int Count() const {
        if (!_listeners) return 0;
        return static_cast<int>(std::ranges::count_if(*_listeners, [](const Listener& each) { return bool(each); }));
    }

    // Calls those who were listening when it began, except any destroyed since. A listener may destroy the event.
    void Raise(Args... args) const {
        const auto snapshot = _listeners;
        if (!snapshot) return;
        for (const Listener& listener : *snapshot) listener(args...);
    }

private:
    using Listener = Callback<Args...>;

    // The list is copied on write while a raise holds it.
    std::vector<Listener>& Edit() {
        if (!_listeners) {
            _listeners = std::make_shared<std::vector<Listener>>();
        } else if (_listeners.use_count() > 1) {
            _listeners = std::make_shared<std::vector<Listener>>(*_listeners);
        }
        return *_listeners;
    }

    std::shared_ptr<std::vector<Listener>> _listeners;
};

}  // namespace pelrook
