// Owns the scene tree, runs the components' frame hooks and frees what was destroyed. Only the engine sees it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Node.h"

namespace pelrook {

class World {
public:
    static World& Get();

    std::vector<std::unique_ptr<Node>> Roots;

    // Components update in the order in which they became live.
    void AddLive(Component& component);
    void RemoveLive(Component& component);

    void Doom(Node& node) {
        _doomedNodes.emplace_back(node);
        ++_growth;
    }
    void Doom(Component& component) {
        _doomedComponents.emplace_back(component);
        ++_growth;
    }
    // For Node: a component or a child has joined a node, which may be a doomed one.
    void NoteGrowth() { ++_growth; }

    static void KeepAcrossScenes(Node& node);
    void DoomScene();
    void DoomEverything();

    void StartNewcomers();
    void Update();
    void LateUpdate();

    // The one point at which storage is freed. All the last hooks run first, so in them every handle still works. What
    // they leave is freed by the frame's end, or with a limit, up to about that many nodes of it, the rest in later
    // calls: the fallen monsters of a crowded board freed together made the longest step of a fight.
    void FreeDoomed(size_t mostNodes = SIZE_MAX);

    // Nodes that a frame's end frees at least, unless fewer are left: a few monsters' worth.
    static constexpr size_t NodesFreedAFrame = 24;
    // The share of the backlog freed at least.
    static constexpr size_t BacklogShare = 16;

private:
    void RunOnStarted(void (Component::*hook)(), bool Component::*hasHook);
    static bool IsIdle(const Component& component);
    static void End(Component& component);
    static void Expire(Node& node);

    // The live components that may still have a hook to run in each frame, in the order that they came to life. Null
    // where one has left, until the end of the frame; one found to have neither hook goes then too, and is not listed
    // again, as many of a scene's components never update.
    std::vector<Component*> _live;
    std::vector<Ref<Component>> _newcomers;
    std::vector<Ref<Node>> _doomedNodes;
    std::vector<Ref<Component>> _doomedComponents;
    bool _hasGaps = false;

    // What has ended and waits to be freed, the last ended at the back, with how many nodes each holds.
    struct Grave {
        std::unique_ptr<Tracked> Held;
        size_t Nodes;
    };
    std::vector<Grave> _graves;
    size_t _graveNodes = 0;
    // Counts the dooms and the components and children joining nodes, by which the last hooks may add to what is
    // doomed.
    uint64_t _growth = 0;
};

}  // namespace pelrook
