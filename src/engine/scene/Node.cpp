// A node's place in the tree and its life. Its geometry is in NodePose.cpp.
#include "engine/scene/Node.h"

#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"

namespace pelrook {

Ref<Node> Node::Create(std::string name, const Ref<Node>& parent) {
    // Clones a temporary node, so that a new node enters the tree the same way as any clone.
    return Node(std::move(name)).Clone(parent);
}

Ref<Node> Node::Clone(const Ref<Node>& parent) const {
    // A null parent means a root. A dead one throws, so that the clone does not end up among the
    // roots unnoticed.
    if (parent.IsDead()) throw DeadRefError(typeid(Node));
    Fields::Copies copies;
    // The whole structure comes first, because a field may refer to a node or component further on
    // in the tree. The pairs are then sorted for the search in Fields::CopyOf.
    std::unique_ptr<Node> copy = CopyStructure(copies);
    std::ranges::sort(copies);
    copy->CopyFields(*this, copies);

    Node& clone = parent ? parent->Adopt(std::move(copy)) : *World::Get().Roots.emplace_back(std::move(copy));
    // Last, so that OnCreate and OnEnable find the fields filled and the node in its place.
    clone.UpdateActive();
    return clone;
}

std::unique_ptr<Node> Node::CopyStructure(Fields::Copies& copies) const {
    std::unique_ptr<Node> copy(new Node(Name));
    copy->Tag = Tag;
    copy->Layer = Layer;
    copy->_isActiveSelf = _isActiveSelf;
    copy->_anchoredPosition = _anchoredPosition;
    copy->_z = _z;
    copy->_rotation = _rotation;
    copy->_scale = _scale;
    copy->_anchorMin = _anchorMin;
    copy->_anchorMax = _anchorMax;
    copy->_pivot = _pivot;
    copy->_sizeDelta = _sizeDelta;

    copies.emplace_back(this, copy.get());
    for (const auto& component : _components) {
        // Attach runs no hooks. The factory kept from the original makes the same type again,
        // which copying fields by offset depends on.
        Component& twin = copy->Attach(component->_factory);
        twin._isEnabled = component->_isEnabled;
        copies.emplace_back(component.get(), &twin);
    }
    for (const auto& child : _children) copy->Adopt(child->CopyStructure(copies));
    return copy;
}

// Pairs components and children by index, so both trees must still have the shape that
// CopyStructure gave them.
void Node::CopyFields(const Node& original, const Fields::Copies& copies) {
    for (size_t i = 0; i < _components.size(); ++i) Fields::Copy(*original._components[i], *_components[i], copies);
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->CopyFields(*original._children[i], copies);
}

void Node::Destroy() {
    // A second call does nothing, so a node is handed to the world only once.
    if (!std::exchange(_isDoomed, true)) World::Get().Doom(*this);
}

std::string Node::Path() const {
    return _parent ? _parent->Path() + "/" + Name : Name;
}

void Node::SetActive(bool active) {
    if (std::exchange(_isActiveSelf, active) != active) UpdateActive();
}

// The flags of the whole subtree change before any hook runs, and every OnCreate comes before the first OnEnable. A
// hook may switch nodes again, so each component looks at the state it finds when its turn comes.
void Node::UpdateActive() {
    std::vector<Component*> affected;
    // A root counts as having an active parent, so its own flag alone decides.
    PassDownActive(!_parent || _parent->_isActive, affected);
    for (Component* component : affected) component->CreateIfDue();
    for (Component* component : affected) component->UpdateLiveness();
}

void Node::CountDrawables(int64_t drawables, int64_t graphics) {
    if (drawables == 0 && graphics == 0) return;
    // The amounts are differences: adopting a subtree with 3 drawables adds 3 here and on each
    // ancestor, and detaching it takes them off again.
    for (Node* node = this; node; node = node->_parent) {
        node->_drawables += drawables;
        node->_graphics += graphics;
    }
}

void Node::PassDownActive(bool isActive, std::vector<Component*>& affected) {
    isActive = isActive && _isActiveSelf;
    // Where the state stays the same, nothing below can change either, so the walk stops. A child
    // switched off by itself thus shields its subtree when the parent is activated.
    if (std::exchange(_isActive, isActive) == isActive) return;
    for (const auto& component : _components) {
        // Routines stop during this pass, before the first OnDisable.
        if (!isActive) component->StopRoutines();
        affected.push_back(component.get());
    }
    for (const auto& child : _children) child->PassDownActive(isActive, affected);
}

// Takes ownership and appends the child, but leaves its active state alone: SetParent and Clone
// call UpdateActive afterwards.
Node& Node::Adopt(std::unique_ptr<Node> child) {
    World::Get().NoteGrowth();
    CountDrawables(child->_drawables, child->_graphics);
    child->_parent = this;
    child->Invalidate();
    return *_children.emplace_back(std::move(child));
}

std::unique_ptr<Node> Node::Detach() {
    auto& siblings = Siblings();
    const auto place = siblings.begin() + SiblingIndex();
    // Moved out before the erase, which would otherwise destroy the node. The result now owns it.
    std::unique_ptr<Node> self = std::move(*place);
    siblings.erase(place);
    // Needs _parent, so it comes before the link is cut.
    if (_parent) _parent->CountDrawables(-_drawables, -_graphics);
    _parent = nullptr;
    Invalidate();
    return self;
}

std::vector<std::unique_ptr<Node>>& Node::Siblings() const {
    return _parent ? _parent->_children : World::Get().Roots;
}

void Node::SetParent(const Ref<Node>& parent, Keep keep) {
    if (parent.IsDead()) throw DeadRefError(typeid(Node));
    if (parent == _parent) return;
    // IsInside is true for the node itself too, so this refuses both itself and its descendants as
    // parent.
    if (parent && parent->IsInside(*this)) return Log::Error("{} cannot become a child of {}", Path(), parent->Path());

    // Measured before the move, while the old parent still determines them.
    const Vec3 position = Position();
    const float rotation = Rotation();
    const Vec2 scale = WorldScale();
    const Vec2 size = Size();
    if (parent) {
        parent->Adopt(Detach());
    } else {
        World::Get().Roots.push_back(Detach());
    }
    if (keep == Keep::World) {
        const Vec2 outer = parent ? parent->WorldScale() : Vec2(1);
        // A world scale of 2 under a parent of scale 4 becomes a local 0.5. Where the parent's
        // scale is 0 no factor would do, so the local scale stays.
        SetLocalScale({outer.x != 0 ? scale.x / outer.x : _scale.x, outer.y != 0 ? scale.y / outer.y : _scale.y});
        SetSize(size);
        SetRotation(rotation);
        SetPosition(position);
    }
    // Hooks run only if the move changes whether the node is active; between two active parents
    // none do.
    UpdateActive();
}

// A list of its own, so a caller may move or remove children while going through it.
std::vector<Ref<Node>> Node::Children() const {
    std::vector<Ref<Node>> children;
    children.reserve(_children.size());
    for (const auto& child : _children) children.emplace_back(*child);
    return children;
}

bool Node::IsInside(const Node& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsInside(ancestor));
}

int Node::SiblingIndex() const {
    const auto& siblings = Siblings();
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Node>::get) - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    const auto from = siblings.begin() + SiblingIndex();
    // Out of range goes to the nearest end: -1 means first, 99 means last.
    const auto to = siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from < to) {
        // The others keep their order. In A B C D, moving A to 2 gives B C A D, and moving D to 1
        // gives A D B C.
        std::rotate(from, from + 1, to + 1);
    } else {
        std::rotate(to, from, from + 1);
    }
}

void Node::DestroyChildren() {
    for (const Ref<Node>& child : Children()) {
        // Switched off before it becomes a root, where its own flag alone counts: under an
        // inactive parent it would otherwise wake up on the way out. The move empties the child
        // list at once, whenever the world finishes the destruction.
        child->SetActive(false);
        child->SetParent(nullptr);
        child->Destroy();
    }
}

Ref<Node> Node::FindChild(std::string_view path) const {
    const size_t slash = path.find('/');
    for (const auto& child : _children) {
        if (child->Name != path.substr(0, slash)) continue;
        // The first child with the name decides; when the rest of the path is not below it, later
        // namesakes are not tried.
        return slash == std::string_view::npos ? Ref(*child) : child->FindChild(path.substr(slash + 1));
    }
    return {};
}

// Breadth first, for the nearest. The queue's storage stays for the next search, as an animator searches its body for
// each clip that it plays; a search is over before the next begins, the next step of a path included. Nodes live on
// the main thread, as their world does, so one queue serves every search.
Ref<Node> Node::FindDescendant(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    static std::vector<const Node*> queue;
    queue.assign(1, this);
    // By index, because push_back may move the queue's storage. The starting node is never
    // compared, only what is below it.
    for (size_t i = 0; i < queue.size(); ++i) {
        for (const auto& child : queue[i]->_children) {
            if (child->Name == name) {
                // Each step may skip levels: "Body/Hand" takes the nearest Body, then the nearest
                // Hand at any depth below it.
                return slash == std::string_view::npos ? Ref(*child) : child->FindDescendant(path.substr(slash + 1));
            }
            queue.push_back(child.get());
        }
    }
    return {};
}

Component& Node::Attach(Component::Factory factory) {
    World::Get().NoteGrowth();
    Component& component = *_components.emplace_back(factory());
    // Set after the factory returns, so a component's constructor cannot use its node yet.
    component._node = this;
    component._factory = factory;
    // Graphics count from here on, live or not, while drawables are counted in UpdateLiveness.
    if (component._isGraphic) CountDrawables(0, 1);
    return component;
}

Component& Node::Add(Component::Factory factory) {
    Component& component = Attach(factory);
    // On an inactive node both calls do nothing, and the hooks wait for UpdateActive.
    component.CreateIfDue();
    component.UpdateLiveness();
    return component;
}

}  // namespace pelrook
