/*
 * Sizes and places nodes by the layout components on them. Enabled rules enter themselves in
 * liveRules, and RebuildAll settles the topmost node of each nest of layouts, from where Settle
 * recurses through the arranged children. In Settle a layout first resizes its items, the items
 * settle, the node fits itself to them, and Place comes last, when the sizes are final. The y axis
 * points up, so a top left corner is At({0, 1}) and going down means subtracting.
 */
#include "engine/ui/Layout.h"

#include "engine/render/Drawable.h"
#include "engine/scene/Fields.h"

namespace pelrook {
namespace {

// Not owned. OnEnable and OnDisable keep the entries in step with the components.
std::vector<LayoutRule*> liveRules;

template <class T>
const T* Enabled(const Node& node) {
    const T* component = node.Find<T>();
    return component && component->IsEnabled() ? component : nullptr;
}

bool TakesRoom(const Node& node) {
    const auto* element = Enabled<LayoutElement>(node);
    return node.IsActiveSelf() && !node.IsDoomed() && !(element && element->IgnoreLayout);
}

bool IsArrangedByParent(const Node& node) {
    return node.ParentNode() && Enabled<Layout>(*node.ParentNode()) && TakesRoom(node);
}

float Flexibility(const Node& node) {
    const auto* element = Enabled<LayoutElement>(node);
    return element ? element->Flexible : 0;
}

// Leaves the other axis exactly as it is.
void SetLength(Node& node, int axis, float length) {
    // A node's size is its anchors' span of the parent plus SizeDelta. With a span of 1, a parent
    // of 300 and a wanted length of 200, the delta becomes -100.
    const float span = (node.AnchorMax() - node.AnchorMin())[axis];
    Vec2 delta = node.SizeDelta();
    delta[axis] = length - (node.ParentNode() ? span * node.ParentNode()->Size()[axis] : 0);
    node.SetSizeDelta(delta);
}

void PutTopLeftAt(Node& node, Vec2 corner) {
    // LocalRect is measured from the pivot, so taking its corner off makes the result the same for
    // every pivot.
    node.SetLocalPosition(corner - node.LocalRect().At({0, 1}));
}

void Fit(Node& node, const SizeToContent& fit, const Layout* layout, const Layout::Items& items) {
    Vec2 size{0};
    if (layout) {
        const Vec4& padding = layout->Padding;
        size = layout->Measure(items) + Vec2(padding[0] + padding[2], padding[1] + padding[3]);
    } else if (const auto* graphic = node.Find<Graphic>()) {
        // When the width is fitted, MaxWidth is the limit to wrap at; otherwise the present width
        // is, and the height follows from it.
        size = graphic->PreferredSize(fit.Width ? fit.MaxWidth : node.Size().x);
    }
    // With neither a layout nor a graphic the size is still zero here, and MinSize alone decides.
    size = glm::max(size, fit.MinSize);
    if (fit.Width) SetLength(node, 0, size.x);
    if (fit.Height) SetLength(node, 1, size.y);
}

// Breadths go down the tree and the lengths that follow from them come back up. The node's new size may then change
// what its children get, and those that it does change settle again.
void Settle(Node& node) {
    const auto* layout = Enabled<Layout>(node);
    Layout::Items items;
    if (layout) {
        for (const auto& child : node.ChildNodes()) {
            if (TakesRoom(*child)) items.push_back(child.get());
        }
        layout->Resize(items);
    }
    std::vector<Vec2> settledSizes;
    for (Node* item : items) {
        Settle(*item);
        // Read after the item has settled, as its own SizeToContent may have changed what Resize
        // gave it.
        settledSizes.push_back(item->Size());
    }
    if (const auto* fit = Enabled<SizeToContent>(node)) Fit(node, *fit, layout, items);
    // Without a layout the recursion ends here. Rules further down are tops of their own in
    // RebuildAll, and SettleBelow reaches them in Rebuild.
    if (!layout) return;

    layout->Resize(items);
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i]->Size() != settledSizes[i]) Settle(*items[i]);
    }
    layout->Place(items);
}

void SettleBelow(const Node& node) {
    for (const auto& child : node.ChildNodes()) {
        if (!child->IsActiveSelf()) continue;
        // An arranged child was settled along with its parent, but nodes below it may still need a
        // visit.
        if (!IsArrangedByParent(*child)) Settle(*child);
        SettleBelow(*child);
    }
}

int Depth(const Node* node) {
    return node ? Depth(node->ParentNode()) + 1 : 0;
}

}  // namespace

PELROOK_COMPONENT(HorizontalLayout);
PELROOK_COMPONENT(VerticalLayout);
PELROOK_COMPONENT(GridLayout);
PELROOK_COMPONENT(SizeToContent);
PELROOK_COMPONENT(LayoutElement);

void Layouts::Rebuild(Node& node) {
    Settle(node);
    SettleBelow(node);
}

// Outer ones go first, because anchors hand their sizes down.
void Layouts::RebuildAll() {
    std::vector<Node*> tops;
    for (const LayoutRule* rule : liveRules) {
        Node* node = &rule->GetNode();
        // A node can carry both a layout and a SizeToContent. When their entries are neighbours it
        // is taken once.
        if (!IsArrangedByParent(*node) && (tops.empty() || tops.back() != node)) tops.push_back(node);
    }
    std::ranges::stable_sort(tops, {}, Depth);
    for (Node* node : tops) Settle(*node);
    SettledEvent.Raise();
}

void LayoutRule::OnEnable() {
    liveRules.push_back(this);
}

void LayoutRule::OnDisable() {
    std::erase(liveRules, this);
}

void Layout::Describe(Fields& fields) {
    fields("Padding", Padding);
    fields("Alignment", Alignment);
}

Rect Layout::InnerRect() const {
    const Rect& outer = GetNode().LocalRect();
    // Min is the bottom left corner, so it takes the left and bottom padding, and Max takes the
    // right and top.
    return {outer.Min + Vec2(Padding[0], Padding[3]), outer.Max - Vec2(Padding[2], Padding[1])};
}

Rect Layout::Aligned(Vec2 size, const Rect& room) const {
    const int index = static_cast<int>(Alignment);
    // The alignments are numbered row by row from the top left. Right is 5, which gives (2, 1)
    // and, halved, all of the free width and half of the free height. Free space is negative when
    // the size exceeds the room: centred, 140 in 100 starts at -20 and sticks out equally on both
    // sides.
    const Vec2 corner = room.Min + (room.Size() - size) * Vec2(index % 3, 2 - index / 3) * 0.5f;
    return {corner, corner + size};
}

void LineLayout::Resize(const Items& items) const {
    const Vec2 room = InnerRect().Size();
    // The loop takes off one Spacing per item, though there is one gap fewer than items, so one is
    // added up front. In a room of 300 with a Spacing of 10, a fixed item of 100 and two with
    // Flexible 1 and 3 leave 310 - 110 - 10 - 10 = 180, shared as 45 and 135.
    float spare = room[_along] + Spacing;
    float shares = 0;
    for (Node* item : items) {
        if (Stretch) SetLength(*item, _across, room[_across]);
        const float share = Flexibility(*item);
        shares += share;
        // A flexible item's present length is not counted, since the loop below replaces it.
        spare -= Spacing + (share > 0 ? 0 : item->Size()[_along]);
    }
    if (shares <= 0) return;
    for (Node* item : items) {
        const float share = Flexibility(*item);
        // When the fixed items overfill the room, flexible ones shrink to zero rather than to a
        // negative length.
        if (share > 0) SetLength(*item, _along, std::max(spare, 0.0f) * share / shares);
    }
}

Vec2 LineLayout::Measure(const Items& items) const {
    Vec2 size{0};
    for (const Node* item : items) {
        size[_along] += item->Size()[_along] + (item == items.front() ? 0 : Spacing);
        size[_across] = std::max(size[_across], item->Size()[_across]);
    }
    return size;
}

void LineLayout::Place(const Items& items) const {
    const Rect room = InnerRect();
    // Along the line the items are aligned as one block; across it each is aligned by itself.
    float next = Aligned(Measure(items), room).At({0, 1})[_along];
    for (Node* item : items) {
        Vec2 corner = Aligned(item->Size(), room).At({0, 1});
        corner[_along] = next;
        PutTopLeftAt(*item, corner);
        // A row advances to the right, a column downwards.
        next += (item->Size()[_along] + Spacing) * Vec2(1, -1)[_along];
    }
}

void LineLayout::Describe(Fields& fields) {
    Layout::Describe(fields);
    fields("Spacing", Spacing);
    fields("Stretch", Stretch);
}

void GridLayout::Resize(const Items& items) const {
    for (Node* item : items) item->SetSize(CellSize);
}

Vec2 GridLayout::Measure(const Items& items) const {
    // The formula below would give minus one Spacing for no items.
    if (items.empty()) return Vec2(0);
    const int count = static_cast<int>(items.size());
    const int columns = ColumnCount();
    // The rows are rounded up: 7 items in 3 columns make (7 + 2) / 3 = 3 rows. Cells of 100 with a
    // Spacing of 10 then measure 3 * 110 - 10 = 320 each way.
    return Vec2(std::min(count, columns), (count + columns - 1) / columns) * (CellSize + Spacing) - Spacing;
}

void GridLayout::Place(const Items& items) const {
    const Vec2 first = Aligned(Measure(items), InnerRect()).At({0, 1});
    const int columns = ColumnCount();
    for (int i = 0; Node * item : items) {
        // With 3 columns, item 4 lands in column 1 of row 1. A last row that is not full starts at
        // the left of the block.
        PutTopLeftAt(*item, first + Vec2(i % columns, -(i / columns)) * (CellSize + Spacing));
        ++i;
    }
}

void GridLayout::Describe(Fields& fields) {
    Layout::Describe(fields);
    fields("CellSize", CellSize);
    fields("Spacing", Spacing);
    fields("Columns", Columns);
}

int GridLayout::ColumnCount() const {
    constexpr float RoundingSlack = 0.01f;
    if (Columns > 0) return Columns;
    // Columns need one Spacing fewer than their number, hence the extra one: a width of 320 gives
    // 330.01 / 110, so 3. The slack keeps a width a hair short of 320 from losing a column. The
    // minimum of 1 prevents a division by zero in Measure and Place.
    return std::max(FloorToInt((InnerRect().Width() + Spacing.x + RoundingSlack) / (CellSize.x + Spacing.x)), 1);
}

void SizeToContent::Describe(Fields& fields) {
    fields("Width", Width);
    fields("Height", Height);
    fields("MinSize", MinSize);
    fields("MaxWidth", MaxWidth);
}

void LayoutElement::Describe(Fields& fields) {
    fields("IgnoreLayout", IgnoreLayout);
    fields("Flexible", Flexible);
}

}  // namespace pelrook
