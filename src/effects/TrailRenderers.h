// Components that lay out the points of their node's LineRenderer.
#pragma once

#include "engine/scene/Node.h"

namespace pelrook {

class LineRenderer;

// An ellipse round the node.
class TrailRendererCircle : public Component {
public:
    void CreatePoints();

protected:
    void Describe(Fields& fields) override;
    void OnStart() override { CreatePoints(); }

private:
    Ref<LineRenderer> _line;
    int _segments = 100;
    float _radiusX = 1;
    float _radiusY = 1;
};

// A thread from a fixed point of the world to a moving node, wherever its own parent is.
class TrailRendererLine : public Component {
public:
    // Leaves it hidden.
    void Init(Vec2 origin, const Ref<Node>& toFollow);
    void StartFollow();
    void StopFollow();

protected:
    void Describe(Fields& fields) override;
    void OnLateUpdate() override;

private:
    Ref<LineRenderer> _line;
    Ref<Node> _toFollowTransform;
    bool _follow = false;
};

}  // namespace pelrook
