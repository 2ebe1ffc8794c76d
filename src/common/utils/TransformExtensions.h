// Measures of a node, and the small animations that screens and the board share.
#pragma once

#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

namespace pelrook::TransformExtensions {

// Moves the pivot and leaves the rectangle where it is.
void SetPivot(const Ref<Node>& node, Vec2 pivot);

// Of the box around the node's position and its sprites, in world units; 0 without a node.
float GetWidth(const Ref<Node>& node);
float GetHalfWidth(const Ref<Node>& node);
float GetHeight(const Ref<Node>& node);

// Back and forth for ever.
Tween Float(NodeOf node, float endHeight, float duration);
Tween Pulse(NodeOf node, float startScale, float endScale, float duration);

// Springs the scale from 0.1 to 1, or from where it is to 0.1, even while the node is inactive.
void BerpIn(NodeOf node, float duration);
void BerpOut(NodeOf node, float duration);

// The same as a routine of the component, which ends when its node is deactivated.
void BerpInHosted(Component& host, float duration);
void BerpOutHosted(Component& host, float duration);

template <class T>
Ref<T> FindChildComponent(NodeOf node, std::string_view path) {
    const Ref<Node> child = node->FindChild(path);
    return child ? child->Get<T>() : nullptr;
}

}  // namespace pelrook::TransformExtensions
