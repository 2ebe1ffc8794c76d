#include "engine/scene/World.h"

namespace pelrook {
namespace {

// Nothing is freed while the last hooks run, so plain pointers hold for as long as they do.
void Gather(const Node& node, std::vector<Component*>& into) {
    for (const auto& component : node.Components()) into.push_back(component.get());
    for (const auto& child : node.ChildNodes()) Gather(*child, into);
}

size_t NodesIn(const Node& node) {
    size_t count = 1;
    for (const auto& child : node.ChildNodes()) count += NodesIn(*child);
    return count;
}

}  // namespace

World& World::Get() {
    static World world;
    return world;
}

void World::AddLive(Component& component) {
    if (!component._isStarted) _newcomers.emplace_back(component);
    if (IsIdle(component)) {
        component._liveIndex = Component::Unlisted;
        return;
    }
    component._liveIndex = _live.size();
    _live.push_back(&component);
}

void World::RemoveLive(Component& component) {
    if (component._liveIndex == Component::Unlisted) return;
    _live[component._liveIndex] = nullptr;
    _hasGaps = true;
}

bool World::IsIdle(const Component& component) {
    return !component._hasUpdate && !component._hasLateUpdate;
}

void World::KeepAcrossScenes(Node& node) {
    node.SetParent(nullptr, Keep::World);
    node._isKeptAcrossScenes = true;
}

void World::DoomScene() {
    for (const auto& root : Roots) {
        if (!root->_isKeptAcrossScenes) root->Destroy();
    }
}

void World::DoomEverything() {
    for (const auto& root : Roots) root->Destroy();
}

void World::StartNewcomers() {
    while (!_newcomers.empty()) {
        for (const Ref<Component>& component : std::exchange(_newcomers, {})) {
            if (!component || !component->_isLive || std::exchange(component->_isStarted, true)) continue;
            component->RunHook(&Component::OnStart);
        }
    }
}

void World::Update() {
    RunOnStarted(&Component::OnUpdate, &Component::_hasUpdate);
}

void World::LateUpdate() {
    RunOnStarted(&Component::OnLateUpdate, &Component::_hasLateUpdate);
}

void World::RunOnStarted(void (Component::*hook)(), bool Component::*hasHook) {
    for (size_t i = 0, count = _live.size(); i < count; ++i) {
        Component* component = _live[i];
        if (!component || !component->_isStarted || !(component->*hasHook)) continue;
        component->RunHook(hook);
        // The hook may have ended it; what is left of it is freed no sooner than the frame's end.
        if (_live[i] == component && IsIdle(*component)) _hasGaps = true;
    }
}

void World::End(Component& component) {
    component._isEnded = true;
    component.UpdateLiveness();
    if (component._isCreated) component.RunHook(&Component::OnDestroy);
    component.StopRoutines();
}

void World::Expire(Node& node) {
    node.Expire();
    for (const auto& component : node._components) component->Expire();
    for (const auto& child : node._children) Expire(*child);
}

void World::FreeDoomed(size_t mostNodes) {
    // The last hooks may doom more, or add to what is doomed: go round until nothing is left to end. A round whose
    // hooks neither doomed anything nor added to any node would only gather again what has ended, so none follows it.
    for (bool hasEndedAny = true; hasEndedAny;) {
        const uint64_t growth = _growth;
        std::vector<Component*> ending;
        for (const Ref<Component>& component : _doomedComponents) ending.push_back(&*component);
        for (const Ref<Node>& node : _doomedNodes) Gather(*node, ending);
        hasEndedAny = false;
        for (Component* component : ending) {
            if (component->_isEnded) continue;
            End(*component);
            hasEndedAny = true;
        }
        if (_growth == growth) break;
    }

    for (const Ref<Component>& component : std::exchange(_doomedComponents, {})) {
        if (!component) continue;
        auto& components = component->GetNode()._components;
        const auto place = std::ranges::find(components, component.Get(), &std::unique_ptr<Component>::get);
        if (component->_isGraphic) component->GetNode().CountDrawables(0, -1);
        component->Expire();
        _graves.push_back({std::move(*place), 1});
        ++_graveNodes;
        components.erase(place);
    }
    for (const Ref<Node>& handle : std::exchange(_doomedNodes, {})) {
        Node* node = handle.Get();
        if (!node) continue;
        const size_t nodes = NodesIn(*node);
        _graves.push_back({node->Detach(), nodes});
        _graveNodes += nodes;
        Expire(*node);
    }
    // What was doomed last goes first: a scene before the roots that it was built on. A backlog shrinks by a share of
    // itself each time, so that the graves of a long stream of effects cannot pile up.
    const size_t due = std::max(mostNodes, _graveNodes / BacklogShare);
    for (size_t freed = 0; !_graves.empty() && freed < due;) {
        freed += _graves.back().Nodes;
        _graveNodes -= _graves.back().Nodes;
        _graves.pop_back();
    }

    if (!std::exchange(_hasGaps, false)) return;
    std::erase_if(_live, [](Component* component) {
        if (!component || !IsIdle(*component)) return !component;
        component->_liveIndex = Component::Unlisted;
        return true;
    });
    for (size_t i = 0; i < _live.size(); ++i) _live[i]->_liveIndex = i;
}

}  // namespace pelrook
