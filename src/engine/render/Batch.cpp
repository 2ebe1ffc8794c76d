#include "engine/render/Batch.h"

namespace pelrook {
namespace {

using Vertex = Batch::Vertex;

// Under a point light a quad is cut into cells this long, in world units, and lit at their corners.
constexpr float LightCell = 0.5f;
constexpr int MostLightCells = 64;

Vertex Mix(const Vertex& a, const Vertex& b, float t) {
    return {LerpUnclamped(a.Position, b.Position, t), LerpUnclamped(a.Coordinates, b.Coordinates, t),
            LerpUnclamped(a.Tint, b.Tint, t), a.Greyness};
}

Rect BoundsOf(const Batch::Quad& quad) {
    return {glm::min(glm::min(quad[0].Position, quad[1].Position), glm::min(quad[2].Position, quad[3].Position)),
            glm::max(glm::max(quad[0].Position, quad[1].Position), glm::max(quad[2].Position, quad[3].Position))};
}

// Keeps the part of a polygon on one side of a level or upright line.
void Cut(std::vector<Vertex>& polygon, int axis, float limit, float keptSide) {
    std::vector<Vertex> kept;
    kept.reserve(polygon.size() + 1);
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& from = polygon[i];
        const Vertex& to = polygon[(i + 1) % polygon.size()];
        const float fromDepth = (from.Position[axis] - limit) * keptSide;
        const float toDepth = (to.Position[axis] - limit) * keptSide;
        if (fromDepth >= 0) kept.push_back(from);
        if ((fromDepth >= 0) != (toDepth >= 0)) kept.push_back(Mix(from, to, fromDepth / (fromDepth - toDepth)));
    }
    polygon = std::move(kept);
}

int CellsBetween(const Vertex& a, const Vertex& b) {
    return std::clamp(CeilToInt(glm::distance(a.Position, b.Position) / LightCell), 1, MostLightCells);
}

}  // namespace

void Batch::Clear() {
    _quads.clear();
    _runs.clear();
}

void Batch::Add(const Quad& quad, TextureId texture, const Rect& clip) {
    const Rect bounds = BoundsOf(quad);
    if (clip.Contains(bounds.Min) && clip.Contains(bounds.Max)) return Append(quad, texture);
    if (!clip.Overlaps(bounds)) return;

    std::vector<Vertex> polygon(quad.begin(), quad.end());
    for (const int axis : {0, 1}) {
        if (bounds.Min[axis] < clip.Min[axis]) Cut(polygon, axis, clip.Min[axis], 1);
        if (bounds.Max[axis] > clip.Max[axis]) Cut(polygon, axis, clip.Max[axis], -1);
    }
    for (size_t i = 1; i + 1 < polygon.size(); i += 2) {
        Append({polygon[0], polygon[i], polygon[i + 1], polygon[std::min(i + 2, polygon.size() - 1)]}, texture);
    }
}

void Batch::AddLit(Quad quad, TextureId texture, const Rect& clip, const Lighting& lighting) {
    if (!lighting.VariesOver(BoundsOf(quad))) {
        for (Vertex& vertex : quad) vertex.Tint *= Vec4(lighting.Ambient(), 1);
        return Add(quad, texture, clip);
    }

    const int columns = CellsBetween(quad[0], quad[1]);
    const int rows = CellsBetween(quad[0], quad[3]);
    std::vector<Vertex> grid;
    grid.reserve(static_cast<size_t>(columns + 1) * static_cast<size_t>(rows + 1));
    for (int row = 0; row <= rows; ++row) {
        const float height = static_cast<float>(row) / static_cast<float>(rows);
        const Vertex first = Mix(quad[0], quad[3], height);
        const Vertex last = Mix(quad[1], quad[2], height);
        for (int column = 0; column <= columns; ++column) {
            Vertex& vertex =
                grid.emplace_back(Mix(first, last, static_cast<float>(column) / static_cast<float>(columns)));
            vertex.Tint *= Vec4(lighting.At(vertex.Position), 1);
            if (row == 0 || column == 0) continue;
            const Vertex* below = &vertex - (columns + 1);
            Add({below[-1], below[0], vertex, (&vertex)[-1]}, texture, clip);
        }
    }
}

void Batch::Append(const Quad& quad, TextureId texture) {
    if (_runs.empty() || _runs.back().Texture != texture) _runs.push_back({texture, 0});
    ++_runs.back().QuadCount;
    _quads.push_back(quad);
}

}  // namespace pelrook
