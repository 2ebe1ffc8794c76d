// Base of the long-lived managers, which exist once and are reached through Instance().
#pragma once

#include "engine/core/Strings.h"
#include "engine/scene/Node.h"

namespace pelrook {

template <class T, class Base = Component>
class ComponentSingleton : public Base {
public:
    // Creates the manager on first use, on a node named after its type. Teardown code asks IsCreated() first.
    static T& Instance() {
        if (!IsCreated()) Node::Create(TypeName(typeid(T)))->template Add<T>();
        return *_instance;
    }

    // A manager on its way out no longer counts, so the next Instance() makes a fresh one.
    static bool IsCreated() { return _instance && !_instance->GetNode().IsDoomed(); }

    virtual void Destroy() { this->GetNode().Destroy(); }

protected:
    // Runs once, and only for the component that becomes the instance.
    virtual void Init() {}

    void OnCreate() override {
        if (IsCreated()) return;
        _instance = static_cast<T*>(this);
        Init();
    }

private:
    static inline Ref<T> _instance;
};

}  // namespace pelrook
