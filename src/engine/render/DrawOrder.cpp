#include "engine/render/DrawOrder.h"

#include "engine/scene/Scenes.h"

namespace pelrook {

const std::vector<DrawOrder::Entry>& DrawOrder::Collect() {
    _entries.clear();
    for (const auto& root : Scenes::Roots()) Visit(*root, {});
    std::ranges::stable_sort(_entries, [](const Entry& a, const Entry& b) {
        return a.Position.Order != b.Position.Order ? a.Position.Order < b.Position.Order : a.Position.Z > b.Position.Z;
    });
    return _entries;
}

void DrawOrder::Visit(const Node& node, Scope scope) {
    if (!node.IsActive()) return;
    const size_t first = _entries.size();
    _scope = &scope;
    for (const auto& component : node.Components()) {
        if (component->IsLive()) component->AddTo(*this);
    }
    if (scope.IsHidden) return _entries.resize(first);

    for (size_t i = first; i < _entries.size(); ++i) {
        Entry& entry = _entries[i];
        entry.Position =
            entry.AsGraphic && scope.Canvas ? *scope.Canvas : Place{entry.Item->SortingOrder, node.Position().z};
        entry.Inherited = scope;
    }
    for (const auto& child : node.ChildNodes()) Visit(*child, scope);
}

}  // namespace pelrook
