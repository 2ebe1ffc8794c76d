// Everything that shows, from back to front. Drawing walks it forwards and a ray cast backwards, so the two agree.
#pragma once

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

    // The entries point into the scene, and hold until the end of the frame.
    const std::vector<Entry>& Collect();

    // For Component::AddTo.
    Scope& CurrentScope() { return *_scope; }
    void Add(Drawable& item, Graphic* asGraphic) { _entries.push_back({&item, asGraphic, {}, {}}); }

private:
    void Visit(const Node& node, Scope scope);

    std::vector<Entry> _entries;
    Scope* _scope = nullptr;
};

}  // namespace pelrook
