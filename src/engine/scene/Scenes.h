// The current scene, and searches over all of it. The scene "Game" is the template "Scenes/Game".
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace pelrook {

// A scene change that shows its progress and can be held back.
struct SceneLoad {
    std::string Name;

    // Climbs to 0.9, and is 1 once the scene is in place.
    float Progress = 0;
    bool IsActivationAllowed = true;
    bool IsDone = false;
};

namespace Scenes {

// At the end of the frame, destroys every root that is not kept and creates the scene. The latest request wins.
void Load(std::string name);
std::shared_ptr<SceneLoad> LoadAsync(std::string name);

const std::string& CurrentName();

// Makes the node a root that scene changes leave alone.
void KeepAcrossScenes(Node& node);

const std::vector<std::unique_ptr<Node>>& Roots();

// These see active nodes only. The path starts at any depth.
Ref<Node> FindByTag(std::string_view tag);
std::vector<Ref<Node>> FindAllByTag(std::string_view tag);
Ref<Node> Find(std::string_view path);

// This one sees inactive nodes too.
template <class T>
Ref<T> FindComponent() {
    for (const auto& root : Roots()) {
        if (Ref<T> found = root->GetInChildren<T>()) return found;
    }
    return {};
}

// For the main loop, which changes scenes at the end of a frame: the scene that a change due now goes to, if any. The
// change is then taken, and the main loop leaves the old scene, enters the new one and starts it.
struct Change {
    std::string Name;
    const Node* Scene;
};
std::optional<Change> TakeDue();
void Enter(const Change& change);
void Reset();

}  // namespace Scenes
}  // namespace pelrook
