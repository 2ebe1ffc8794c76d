// A behaviour or a property attached to a node.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace pelrook {

class DrawOrder;
class Fields;
class Node;

// The hooks come in this order: OnCreate once, when its node is first active; OnEnable; OnStart once, before the first
// update; OnUpdate and OnLateUpdate every frame; OnDisable; OnDestroy, only after an OnCreate.
class Component : public Tracked {
public:
    using Factory = std::unique_ptr<Component> (*)();

    // The node is known from just after the constructor.
    Node& GetNode() const { return *_node; }

    bool IsEnabled() const { return _isEnabled; }
    void SetEnabled(bool enabled);

    // Between OnEnable and OnDisable: enabled, on an active node.
    bool IsLive() const { return _isLive; }

    // The owner of what this component takes for as long as it is live, written
    // `event.Subscribe(WhileEnabled(), this, &Type::OnSomething)` in OnEnable: it ends just before OnDisable, so that
    // nothing needs to be let go by hand, and each OnEnable gets a fresh one. Asked for while not live, it logs an
    // error and gives an owner that has already ended.
    const Tracked* WhileEnabled() const;

    // Switches the whole node.
    void SetActive(bool active) const;

    // Removes this component alone, at the end of the frame.
    void RemoveFromNode();

    // The routine ends when the node is deactivated or destroyed. On an inactive node it warns and starts nothing.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutines();

protected:
    // Names the fields that templates set and clones copy, and binds the named children. See Fields.h.
    virtual void Describe(Fields&) {}

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}

    // Most components have no use for these two. Their defaults mark the component, so that the world calls them no
    // more: a crowded fight would otherwise spend a tenth of its step calling hooks that do nothing.
    virtual void OnUpdate() { _hasUpdate = false; }

    // After the frame's tweens.
    virtual void OnLateUpdate() { _hasLateUpdate = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // For the engine's own visible components: tells what it adds to the picture.
    virtual void AddTo(DrawOrder&) {}

    // Set by the drawables, and by the graphics alone, which are all that a ray can hit: a node counts the live
    // drawables and all graphics on it and below it, so that the drawing's walk and a ray cast pass over the many
    // subtrees that have none.
    bool _isDrawable = false;
    bool _isGraphic = false;

private:
    friend class DrawOrder;
    friend class Fields;
    friend class Node;
    friend class World;

    // The place in the world's list of those with hooks to run, where it has none.
    static constexpr size_t Unlisted = SIZE_MAX;

    void RunHook(void (Component::*hook)());
    void CreateIfDue();
    void UpdateLiveness();

    Node* _node = nullptr;
    Factory _factory = nullptr;
    Lifetime _enabledLife;
    size_t _liveIndex = 0;
    bool _isEnabled = true;
    bool _isLive = false;
    bool _isCreated = false;
    bool _isStarted = false;
    bool _hasUpdate = true;
    bool _hasLateUpdate = true;
    bool _isEnded = false;
    bool _hostsRoutines = false;
};

template <class T>
std::unique_ptr<Component> MakeComponent() {
    return std::make_unique<T>();
}

// The component types that templates can name.
namespace ComponentTypes {

bool Register(const std::string& name, Component::Factory factory);
Component::Factory Find(const std::string& name);

}  // namespace ComponentTypes
}  // namespace pelrook

// Written once in a component's source file, it makes `<Type .../>` available in templates.
#define PELROOK_COMPONENT(Type) \
    [[maybe_unused]] static const bool Type##IsRegistered = ComponentTypes::Register(#Type, &MakeComponent<Type>)
