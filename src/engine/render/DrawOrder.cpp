#include "engine/render/DrawOrder.h"

#include "engine/scene/Scenes.h"

namespace pelrook {

const std::vector<DrawOrder::Entry>& DrawOrder::Collect() {
    _sieve = nullptr;
    _entries.clear();
    for (const auto& root : Scenes::Roots()) {
        if (IsWalked(*root)) Visit(*root, {});
    }
    Sort();
    return _entries;
}

// A stable sort keeps the kept entries in the order they have among all, so the sieve may work before it.
const std::vector<DrawOrder::Entry>& DrawOrder::Collect(const Sieve& sieve) {
    _sieve = &sieve;
    _entries.clear();
    for (const auto& root : Scenes::Roots()) {
        if (IsWalked(*root)) Visit(*root, {});
    }
    _sieve = nullptr;
    Sort();
    return _entries;
}

void DrawOrder::Sort() {
    std::ranges::stable_sort(_entries, [](const Entry& a, const Entry& b) {
        return a.Position.Order != b.Position.Order ? a.Position.Order < b.Position.Order : a.Position.Z > b.Position.Z;
    });
}

// Most of a fight's nodes hold nothing that shows, and are passed over without a call.
bool DrawOrder::IsWalked(const Node& node) const {
    return node.IsActive() && node.HoldsDrawables() && (!_sieve || !_sieve->KeepsGraphicsOnly || node.HoldsGraphics());
}

void DrawOrder::Visit(const Node& node, Scope scope) {
    const size_t first = _entries.size();
    _scope = &scope;
    for (const auto& component : node.Components()) {
        if (component->IsLive()) component->AddTo(*this);
    }
    if (scope.IsHidden || (_sieve && !_sieve->WalksBelow(scope))) return _entries.resize(first);

    size_t kept = first;
    for (size_t i = first; i < _entries.size(); ++i) {
        Entry& entry = _entries[i];
        entry.Position =
            entry.AsGraphic && scope.Canvas ? *scope.Canvas : Place{entry.Item->SortingOrder, node.Position().z};
        entry.Inherited = scope;
        if (!_sieve || _sieve->Keeps(entry)) _entries[kept++] = entry;
    }
    _entries.resize(kept);
    for (const auto& child : node.ChildNodes()) {
        if (IsWalked(*child)) Visit(*child, scope);
    }
}

}  // namespace pelrook
