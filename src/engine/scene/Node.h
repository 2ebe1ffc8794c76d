// An object of the scene tree: a name, a pose, a rectangle, children and components.
#pragma once

#include <type_traits>
#include <typeinfo>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace pelrook {

// What a node keeps when it gets a new parent.
enum class Keep { Local, World };

class Node final : public Tracked {
public:
    static Ref<Node> Create(std::string name, const Ref<Node>& parent = {});

    // A deep copy, also of a template. References within the copied tree lead to the copies.
    Ref<Node> Clone(const Ref<Node>& parent = {}) const;

    // Takes effect at the end of the frame; until then the node works as before.
    void Destroy();
    bool IsDoomed() const { return _isDoomed || (_parent && _parent->IsDoomed()); }

    std::string Name;
    std::string Tag;
    int Layer = 0;

    // The names from the root down, for messages.
    std::string Path() const;

    // Active itself and under active ancestors only.
    bool IsActive() const { return _isActive; }
    bool IsActiveSelf() const { return _isActiveSelf; }
    void SetActive(bool active);

    // ---- The tree. Later siblings are drawn over earlier ones on a canvas.

    Ref<Node> Parent() const { return _parent; }
    void SetParent(const Ref<Node>& parent, Keep keep = Keep::Local);

    // For walks that do not change the tree; Children() is a copy that stays valid whatever happens.
    const Node* ParentNode() const { return _parent; }
    const std::vector<std::unique_ptr<Node>>& ChildNodes() const { return _children; }
    std::vector<Ref<Node>> Children() const;
    int ChildCount() const { return static_cast<int>(_children.size()); }

    // True for the node itself too.
    bool IsInside(const Node& ancestor) const;

    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    // Detaches the children at once and destroys them.
    void DestroyChildren();

    // A direct child, or "A/B" for a child's child.
    Ref<Node> FindChild(std::string_view path) const;

    // The nearest descendant of that name; in "A/B", each step is such a search.
    Ref<Node> FindDescendant(std::string_view path) const;

    // Whether this node or one below it has a live drawable, or a graphic, active, enabled or not.
    bool HoldsDrawables() const { return _drawables > 0; }
    bool HoldsGraphics() const { return _graphics > 0; }

    // ---- Components. Searches go by base class too, and include disabled components and inactive nodes.

    // On an active node, its OnCreate and OnEnable have run by the time this returns.
    template <class T>
    Ref<T> Add() {
        return static_cast<T&>(Add(&MakeComponent<T>));
    }

    template <class T>
    Ref<T> Get() const {
        return Find<T>();
    }

    template <class T>
    Ref<T> GetOrAdd() {
        const Ref<T> present = Get<T>();
        return present ? present : Add<T>();
    }

    // Get() without the cost of a handle, for code that runs on every node in every frame. A final type is told by its
    // type alone, which is quicker than a cast that fails.
    template <class T>
    T* Find() const {
        for (const auto& component : _components) {
            if constexpr (std::is_final_v<T>) {
                const Component& held = *component;
                if (typeid(held) == typeid(T)) return static_cast<T*>(component.get());
            } else if (T* found = dynamic_cast<T*>(component.get())) {
                return found;
            }
        }
        return nullptr;
    }

    // These start at this node and go depth first, or up.
    template <class T>
    Ref<T> GetInChildren() const {
        if (T* own = Find<T>()) return own;
        for (const auto& child : _children) {
            if (Ref<T> found = child->GetInChildren<T>()) return found;
        }
        return {};
    }

    template <class T>
    std::vector<Ref<T>> GetAllInChildren() const {
        std::vector<Ref<T>> found;
        Collect(found, true);
        return found;
    }

    template <class T>
    Ref<T> GetInParents() const {
        if (T* own = Find<T>()) return own;
        return _parent ? _parent->GetInParents<T>() : nullptr;
    }

    template <class T>
    std::vector<Ref<T>> GetAll() const {
        std::vector<Ref<T>> found;
        Collect(found, false);
        return found;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // ---- The pose. z only orders drawing (smaller is in front) and adds up unscaled. A Vec2 leaves z alone.

    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 position);
    void SetLocalPosition(Vec2 position) { SetLocalPosition(Vec3(position, _z)); }
    void SetLocalX(float x) { SetLocalPosition(Vec2(x, LocalPosition().y)); }
    void SetLocalY(float y) { SetLocalPosition(Vec2(LocalPosition().x, y)); }

    Vec3 Position() const;
    void SetPosition(Vec3 position);
    void SetPosition(Vec2 position) { SetPosition(Vec3(position, Position().z)); }

    // Degrees counter-clockwise, from 0 up to 360.
    float LocalRotation() const { return _rotation; }
    void SetLocalRotation(float degrees);
    float Rotation() const;
    void SetRotation(float degrees);

    Vec2 LocalScale() const { return _scale; }
    void SetLocalScale(Vec2 scale);
    void SetLocalScale(float scale) { SetLocalScale(Vec2(scale)); }

    // The product of the scales from the root down.
    Vec2 WorldScale() const;

    const Affine& LocalToWorld() const;

    // ---- The rectangle. Anchors are fractions of the parent's rectangle; the pivot is a fraction of this one, and is
    // the point that the position places. By default all three are in the centre and the size is zero.

    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);

    Vec2 Pivot() const { return _pivot; }
    void SetPivot(Vec2 pivot);

    // The pivot's distance from its place between the anchors.
    Vec2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vec2 position);

    // How much larger it is than the space between its anchors.
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vec2 size);

    Vec2 Size() const { return LocalRect().Size(); }
    void SetSize(Vec2 size) { SetSizeDelta(size - (_anchorMax - _anchorMin) * ParentRect().Size()); }

    // The lower left and upper right corners' distances from their anchors.
    Vec2 OffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
    void SetOffsets(Vec2 min, Vec2 max);

    // Measured from the pivot.
    const Rect& LocalRect() const;
    Rect WorldRect() const { return LocalToWorld().Bounds(LocalRect()); }

private:
    friend class Component;
    friend class Fields;
    friend class TemplateBuilder;
    friend class World;

    explicit Node(std::string name) : Name(std::move(name)) {}

    Node& Adopt(std::unique_ptr<Node> child);
    std::unique_ptr<Node> Detach();
    std::vector<std::unique_ptr<Node>>& Siblings() const;
    std::unique_ptr<Node> CopyStructure(std::vector<std::pair<const Tracked*, Tracked*>>& copies) const;
    void CopyFields(const Node& original, const std::vector<std::pair<const Tracked*, Tracked*>>& copies);

    Component& Attach(Component::Factory factory);
    Component& Add(Component::Factory factory);

    void UpdateActive();
    // Adds to the counts of live drawables and of graphics here and above.
    void CountDrawables(int64_t drawables, int64_t graphics);
    void PassDownActive(bool isActive, std::vector<Component*>& affected);

    template <class T>
    void Collect(std::vector<Ref<T>>& found, bool descend) const {
        for (const auto& component : _components) {
            if (T* match = dynamic_cast<T*>(component.get())) found.emplace_back(match);
        }
        if (!descend) return;
        for (const auto& child : _children) child->Collect(found, true);
    }

    Rect ParentRect() const { return _parent ? _parent->LocalRect() : Rect{}; }
    Vec2 AnchorPoint() const { return ParentRect().At(_anchorMin + (_anchorMax - _anchorMin) * _pivot); }
    template <class T>
    void Change(T& field, T value);
    void Invalidate();
    void Refresh() const;

    Node* _parent = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;

    bool _isActiveSelf = true;
    bool _isActive = false;
    bool _isDoomed = false;
    bool _isKeptAcrossScenes = false;
    // Of this node and its descendants.
    int64_t _drawables = 0;  // Live ones.
    int64_t _graphics = 0;

    Vec2 _anchoredPosition{0};
    float _z = 0;
    float _rotation = 0;
    Vec2 _scale{1};
    Vec2 _anchorMin{0.5f};
    Vec2 _anchorMax{0.5f};
    Vec2 _pivot{0.5f};
    Vec2 _sizeDelta{0};

    // Worked out on demand. The descendants of a stale node are stale too.
    mutable bool _isStale = true;
    mutable Affine _localToWorld;
    mutable float _worldZ = 0;
    mutable Rect _localRect;
};

// A parameter that takes a node, or any component for its node, by handle, pointer or reference.
class NodeOf {
public:
    NodeOf(Node& node) : _node(&node) {}
    NodeOf(const Component& component) : _node(&component.GetNode()) {}

    template <class T>
    NodeOf(const Ref<T>& handle) : NodeOf(*handle) {}

    template <class T>
    NodeOf(T* pointer) : NodeOf(Ref<T>(pointer)) {}

    Node& operator*() const { return *_node; }
    Node* operator->() const { return _node; }

private:
    Node* _node;
};

}  // namespace pelrook
