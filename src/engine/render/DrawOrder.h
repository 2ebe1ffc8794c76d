// Everything that shows, from back to front. Drawing walks it forwards and a ray cast backwards, so the two agree.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/render/Drawable.h"

namespace pelrook {

class DrawOrder {
public:
    struct Place {
        int Order = 0;
        float Z = 0;
    };

    // What a node inherits from the canvases, groups and masks on it and above it.
    struct Scope {
        std::optional<Place> Canvas;
        std::optional<Rect> Clip;  // In the world.
        float Alpha = 1;
        bool BlocksRays = true;
        bool IsHidden = false;
    };

    struct Entry {
        Drawable* Item;
        Graphic* AsGraphic;
        Place Position;
        Scope Inherited;
    };

    // Which entries a walk keeps. A node's subtree is left unwalked, its own entries too, once its scope refuses
    // everything below it, which is how a ray cast passes over what lets no rays through; or, for a sieve that keeps
    // graphics alone, when no graphic is in it.
    struct Sieve {
        std::function<bool(const Scope&)> WalksBelow;
        std::function<bool(const Entry&)> Keeps;
        bool KeepsGraphicsOnly = false;
    };

    // The entries point into the scene, and hold until the end of the frame. A walk passes over the subtrees that
    // hold no drawable, most of a fight's nodes.
    const std::vector<Entry>& Collect();
    // The entries that the sieve keeps, in the order that Collect gives them; only those are sorted.
    const std::vector<Entry>& Collect(const Sieve& sieve);

    // For Component::AddTo.
    Scope& CurrentScope() { return *_scope; }
    void Add(Drawable& item, Graphic* asGraphic) { _entries.push_back({&item, asGraphic, {}, {}}); }

private:
    bool IsWalked(const Node& node) const;
    void Visit(const Node& node, Scope scope);
    void Sort();

    std::vector<Entry> _entries;
    Scope* _scope = nullptr;
    const Sieve* _sieve = nullptr;
};

}  // namespace pelrook
