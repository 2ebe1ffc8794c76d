/*
 * Holds at most one pending scene request and the name of the scene entered last, and searches the
 * world's roots. LoadAsync files a request, TakeDue moves its progress on at each call until it
 * hands out a Change, and Enter clones that template into the world. The request is shared with
 * its caller, who reads the progress and can hold back the activation through the same object.
 */
#include "engine/scene/Scenes.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

namespace pelrook::Scenes {
namespace {

constexpr float ReadyProgress = 0.9f;
// A request from LoadAsync starts at 0 and so comes due at the ninth TakeDue, if its activation is
// allowed by then.
constexpr float ProgressPerFrame = 0.1f;

std::string currentName;
std::shared_ptr<SceneLoad> pending;

template <class Test>
void CollectActive(const std::vector<std::unique_ptr<Node>>& nodes, const Test& test, std::vector<Ref<Node>>& found) {
    for (const auto& node : nodes) {
        // Nothing below an inactive node can be active, so its whole subtree is passed over.
        if (!node->IsActive()) continue;
        if (test(*node)) found.emplace_back(*node);
        CollectActive(node->ChildNodes(), test, found);
    }
}

// The first that CollectActive would find, without looking further.
template <class Test>
Node* FirstActive(const std::vector<std::unique_ptr<Node>>& nodes, const Test& test) {
    for (const auto& node : nodes) {
        if (!node->IsActive()) continue;
        if (test(*node)) return node.get();
        if (Node* found = FirstActive(node->ChildNodes(), test)) return found;
    }
    return nullptr;
}

template <class Test>
std::vector<Ref<Node>> FindActive(const Test& test) {
    std::vector<Ref<Node>> found;
    CollectActive(Roots(), test, found);
    return found;
}

}  // namespace

void Load(std::string name) {
    // Starting at the ready mark makes the change due at the very next TakeDue.
    LoadAsync(std::move(name))->Progress = ReadyProgress;
}

std::shared_ptr<SceneLoad> LoadAsync(std::string name) {
    // Whoever waits for the request that this one replaces must not wait for ever.
    if (pending) pending->IsDone = true;
    pending = std::make_shared<SceneLoad>(SceneLoad{.Name = std::move(name)});
    return pending;
}

const std::string& CurrentName() {
    return currentName;
}

void KeepAcrossScenes(Node& node) {
    World::KeepAcrossScenes(node);
}

const std::vector<std::unique_ptr<Node>>& Roots() {
    return World::Get().Roots;
}

Ref<Node> FindByTag(std::string_view tag) {
    Node* found = FirstActive(Roots(), [&](const Node& node) { return node.Tag == tag; });
    return found ? Ref<Node>(*found) : Ref<Node>();
}

std::vector<Ref<Node>> FindAllByTag(std::string_view tag) {
    return FindActive([&](const Node& node) { return node.Tag == tag; });
}

Ref<Node> Find(std::string_view path) {
    const size_t slash = path.find('/');
    // Every active node with the first name is tried in turn, so for "A/B" an "A" without a "B"
    // does not end the search. Without a slash, substr takes the whole path.
    for (const Ref<Node>& first : FindActive([&](const Node& node) { return node.Name == path.substr(0, slash); })) {
        Ref<Node> last = slash == std::string_view::npos ? first : first->FindChild(path.substr(slash + 1));
        if (last && last->IsActive()) return last;
    }
    return {};
}

std::optional<Change> TakeDue() {
    if (!pending) return {};
    const Node* scene = Resources::Load<Node>("Scenes/" + pending->Name);
    pending->Progress = std::min(pending->Progress + ProgressPerFrame, ReadyProgress);
    if (pending->Progress < ReadyProgress || !pending->IsActivationAllowed) return {};

    // The request is taken out before the change is carried out, so one filed meanwhile stays
    // pending for a later call.
    const std::shared_ptr<SceneLoad> load = std::exchange(pending, nullptr);
    load->Progress = 1;
    // Set even when the scene is missing, or whoever waits for the load would never go on.
    load->IsDone = true;
    if (!scene) {
        Log::Error("There is no scene \"{}\"", load->Name);
        return {};
    }
    return Change{load->Name, scene};
}

void Enter(const Change& change) {
    // The name goes first, so that whatever runs during the cloning reads the new one.
    currentName = change.Name;
    change.Scene->Clone();
}

void Reset() {
    World& world = World::Get();
    // The last hooks may create new roots, so this repeats until none is left. Only then is the
    // pending request dropped, along with any that those hooks filed.
    do {
        world.DoomEverything();
        world.FreeDoomed();
    } while (!world.Roots.empty());
    pending.reset();
    currentName.clear();
}

}  // namespace pelrook::Scenes
