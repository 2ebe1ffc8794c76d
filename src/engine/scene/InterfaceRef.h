// A checked handle to a component that is known only by an interface which it implements beside its base class.
#pragma once

#include "engine/scene/Scenes.h"

namespace pelrook {

template <class Interface>
class InterfaceRef {
public:
    // The first on the node or below it, active or not.
    static InterfaceRef FindIn(const Node& node) {
        InterfaceRef found;
        for (const auto& component : node.Components()) {
            if ((found._object = dynamic_cast<Interface*>(component.get()))) {
                found._component = *component;
                return found;
            }
        }
        for (const auto& child : node.ChildNodes()) {
            if ((found = FindIn(*child))) break;
        }
        return found;
    }

    // The first anywhere, on the nodes that are kept across scenes too.
    static InterfaceRef FindInScene() {
        for (const auto& root : Scenes::Roots()) {
            if (InterfaceRef found = FindIn(*root)) return found;
        }
        return {};
    }

    explicit operator bool() const { return bool(_component); }

    Interface* operator->() const {
        if (!_component) throw DeadRefError(typeid(Interface*));
        return _object;
    }

private:
    Ref<Component> _component;
    Interface* _object = nullptr;
};

}  // namespace pelrook
