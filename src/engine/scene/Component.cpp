/*
 * Moves a component through its life by flags. CreateIfDue and UpdateLiveness compare the flags
 * with the node's state and run a hook only on a change, so calling them again does no harm. The
 * registry at the end maps tag names to factories.
 */
#include "engine/scene/Component.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/World.h"

namespace pelrook {
namespace {

std::unordered_map<std::string, Component::Factory>& Factories() {
    // Local to the function, so that it exists before the first registration, whichever source
    // file's statics are initialised first.
    static std::unordered_map<std::string, Component::Factory> factories;
    return factories;
}

}  // namespace

void Component::SetEnabled(bool enabled) {
    _isEnabled = enabled;
    UpdateLiveness();
}

void Component::SetActive(bool active) const {
    _node->SetActive(active);
}

const Tracked* Component::WhileEnabled() const {
    if (!_isLive)
        Log::Error("{} on {} asks for its enabled life while it is not live", TypeName(typeid(*this)), _node->Path());
    return _enabledLife.Get();
}

void Component::RemoveFromNode() {
    World::Get().Doom(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_node->IsActive()) {
        Log::Warning("{} cannot start a routine while {} is inactive", TypeName(typeid(*this)), _node->Path());
        return {};
    }
    _hostsRoutines = true;
    return Routines::Start(this, std::move(routine));
}

void Component::StopRoutines() {
    // The flag spares components that never started a routine the call to StopAll.
    if (std::exchange(_hostsRoutines, false)) Routines::StopAll(this);
}

void Component::RunHook(void (Component::*hook)()) {
    try {
        (this->*hook)();
    } catch (const std::exception& error) {
        // Logged and not passed on, so the other components in UpdateActive still get their turn.
        // A failed OnCreate is not repeated.
        Log::Error("{} on {}: {}", TypeName(typeid(*this)), _node->Path(), error.what());
    }
}

void Component::CreateIfDue() {
    // Being disabled does not hold back OnCreate, only OnEnable.
    if (_isCreated || _isEnded || !_node->IsActive()) return;
    _isCreated = true;
    RunHook(&Component::OnCreate);
}

void Component::UpdateLiveness() {
    const bool isLive = _isCreated && !_isEnded && _isEnabled && _node->IsActive();
    if (isLive == _isLive) return;
    // Set before the hook runs, so a hook that switches its own component or node finds the new
    // state.
    _isLive = isLive;
    if (_isDrawable) _node->CountDrawables(isLive ? 1 : -1, 0);
    if (isLive) {
        World::Get().AddLive(*this);
        _enabledLife.Begin();
        RunHook(&Component::OnEnable);
    } else {
        World::Get().RemoveLive(*this);
        _enabledLife.End();
        RunHook(&Component::OnDisable);
    }
}

bool ComponentTypes::Register(const std::string& name, Component::Factory factory) {
    // The first registration of a name stays; a second returns false.
    return Factories().emplace(name, factory).second;
}

Component::Factory ComponentTypes::Find(const std::string& name) {
    const auto found = Factories().find(name);
    return found == Factories().end() ? nullptr : found->second;
}

}  // namespace pelrook
