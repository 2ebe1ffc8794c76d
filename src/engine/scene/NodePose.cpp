// A node's pose and rectangle.
#include "engine/scene/Node.h"

namespace pelrook {
namespace {

// Under a mirror, rotations run the other way.
float Handedness(const Node* node) {
    if (!node) return 1;
    const Vec2 scale = node->WorldScale();
    return Sign(scale.x) * Sign(scale.y);
}

}  // namespace

template <class T>
void Node::Change(T& field, T value) {
    // The field is set before the comparison, which then sees the old value. Setting a value that
    // is already there keeps the cached pose of the whole subtree.
    if (std::exchange(field, value) != value) Invalidate();
}

void Node::Invalidate() {
    // A stale node has only stale descendants, so the walk can stop here, and several setters in a
    // row cost one walk.
    if (std::exchange(_isStale, true)) return;
    for (const auto& child : _children) child->Invalidate();
}

void Node::Refresh() const {
    // Asking for the parent's rectangle refreshes a stale parent first, which keeps a fresh node
    // from ever hanging under a stale one. With a parent 200 wide, anchors at 0.25 and 0.75 and a
    // size delta of 10, the width is 0.5 * 200 + 10 = 110.
    const Vec2 size = (_anchorMax - _anchorMin) * ParentRect().Size() + _sizeDelta;
    _localRect = {-size * _pivot, size * (Vec2(1) - _pivot)};
    _localToWorld = Affine::From(AnchorPoint() + _anchoredPosition, _rotation, _scale);
    _worldZ = _z;
    if (_parent) {
        _localToWorld = _parent->LocalToWorld() * _localToWorld;
        _worldZ += _parent->_worldZ;
    }
    _isStale = false;
}

const Affine& Node::LocalToWorld() const {
    if (_isStale) Refresh();
    return _localToWorld;
}

const Rect& Node::LocalRect() const {
    if (_isStale) Refresh();
    return _localRect;
}

Vec3 Node::LocalPosition() const {
    return {AnchorPoint() + _anchoredPosition, _z};
}

void Node::SetLocalPosition(Vec3 position) {
    Change(_anchoredPosition, Vec2(position) - AnchorPoint());
    Change(_z, position.z);
}

Vec3 Node::Position() const {
    if (_isStale) Refresh();
    return {_localToWorld.Origin, _worldZ};
}

// Under a parent scaled to nothing every local position is the same place, so the present one stays.
void Node::SetPosition(Vec3 position) {
    if (!_parent) return SetLocalPosition(position);
    const auto worldToParent = _parent->LocalToWorld().Inverse();
    const Vec2 local = worldToParent ? *worldToParent * Vec2(position) : Vec2(LocalPosition());
    // The parent's _worldZ can be read directly because LocalToWorld() above has refreshed it.
    SetLocalPosition(Vec3(local, position.z - _parent->_worldZ));
}

void Node::SetLocalRotation(float degrees) {
    Change(_rotation, Repeat(degrees, 360));
}

float Node::Rotation() const {
    // Under a root turned by 30 and scaled by (-1, 1), a local 50 gives 30 - 50 = -20, which wraps
    // to 340.
    return _parent ? Repeat(_parent->Rotation() + Handedness(_parent) * _rotation, 360) : _rotation;
}

void Node::SetRotation(float degrees) {
    SetLocalRotation(_parent ? (degrees - _parent->Rotation()) * Handedness(_parent) : degrees);
}

void Node::SetLocalScale(Vec2 scale) {
    Change(_scale, scale);
}

Vec2 Node::WorldScale() const {
    return _parent ? _parent->WorldScale() * _scale : _scale;
}

void Node::SetAnchors(Vec2 min, Vec2 max) {
    Change(_anchorMin, min);
    Change(_anchorMax, max);
}

void Node::SetPivot(Vec2 pivot) {
    Change(_pivot, pivot);
}

void Node::SetAnchoredPosition(Vec2 position) {
    Change(_anchoredPosition, position);
}

void Node::SetSizeDelta(Vec2 size) {
    Change(_sizeDelta, size);
}

void Node::SetOffsets(Vec2 min, Vec2 max) {
    // The size must go first, as the next line reads the new _sizeDelta. Offsets of 10 and -10
    // with a pivot of 0.5 give a size delta of -20 and a position of 10 - 10 = 0.
    SetSizeDelta(max - min);
    SetAnchoredPosition(min + _sizeDelta * _pivot);
}

}  // namespace pelrook
