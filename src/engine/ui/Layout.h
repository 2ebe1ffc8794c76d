// Components that place and size nodes by themselves. They settle every frame after the late update, and go by
// rectangles alone: a child that is scaled or turned keeps its room.
#pragma once

#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/scene/Node.h"

namespace pelrook {

PELROOK_ENUM(LayoutAlignment, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);

namespace Layouts {

// Settles this node and everything below it at once, also while it is inactive.
void Rebuild(Node& node);

// Settles everything that is active.
void RebuildAll();

// Raised after RebuildAll, for what depends on a size and changes none.
inline Event<> SettledEvent;

}  // namespace Layouts

// What layouts and size-to-content have in common: the frame finds them without searching the scene.
class LayoutRule : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Arranges the children that are switched on.
class Layout : public LayoutRule {
public:
    using Items = std::vector<Node*>;

    Vec4 Padding{0};  // Left, top, right, bottom.
    LayoutAlignment Alignment = LayoutAlignment::Center;

    // Sets those of the items' sizes that the layout decides.
    virtual void Resize(const Items& items) const = 0;

    // The size of the items together, without the padding.
    virtual Vec2 Measure(const Items& items) const = 0;
    virtual void Place(const Items& items) const = 0;

protected:
    void Describe(Fields& fields) override;

    Rect InnerRect() const;

    // Where something of this size lies within the room.
    Rect Aligned(Vec2 size, const Rect& room) const;
};

// A row or a column. Children keep their own sizes unless stretched or flexible.
class LineLayout : public Layout {
public:
    float Spacing = 0;

    // Children fill the line's breadth.
    bool Stretch = false;

    void Resize(const Items& items) const override;
    Vec2 Measure(const Items& items) const override;
    void Place(const Items& items) const override;

protected:
    explicit LineLayout(int along) : _along(along), _across(1 - along) {}
    void Describe(Fields& fields) override;

private:
    int _along;
    int _across;
};

class HorizontalLayout : public LineLayout {
public:
    HorizontalLayout() : LineLayout(0) {}
};

class VerticalLayout : public LineLayout {
public:
    VerticalLayout() : LineLayout(1) {}
};

// Equal cells, filled row by row from the top left.
class GridLayout : public Layout {
public:
    Vec2 CellSize{100};
    Vec2 Spacing{0};

    // 0 for as many as fit.
    int Columns = 0;

    void Resize(const Items& items) const override;
    Vec2 Measure(const Items& items) const override;
    void Place(const Items& items) const override;

protected:
    void Describe(Fields& fields) override;

private:
    int ColumnCount() const;
};

// Sizes its node to what the node's layout holds or, without a layout, to what its text or image asks for.
class SizeToContent : public LayoutRule {
public:
    bool Width = false;
    bool Height = false;
    Vec2 MinSize{0};

    // A text wraps rather than grow wider than this.
    float MaxWidth = 100'000;

protected:
    void Describe(Fields& fields) override;
};

// How the layout of the parent treats this node.
class LayoutElement : public Component {
public:
    bool IgnoreLayout = false;

    // Above 0, its share of the length that the others in a row or column leave.
    float Flexible = 0;

protected:
    void Describe(Fields& fields) override;
};

}  // namespace pelrook
