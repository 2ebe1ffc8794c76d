#include "engine/render/Batch.h"

#include <algorithm>

namespace pelrook {
namespace {

using Vertex = Batch::Vertex;
using Quad = Batch::Quad;

// Under a point light a quad is cut into cells this long, in world units, and lit at their corners.
constexpr float LightCell = 0.5f;
constexpr int MostLightCells = 64;

Vertex Mix(const Vertex& a, const Vertex& b, float t) {
    return {LerpUnclamped(a.Position, b.Position, t), LerpUnclamped(a.Coordinates, b.Coordinates, t),
            LerpUnclamped(a.Tint, b.Tint, t), a.Shows};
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

// A quad cut into cells and lit at their corners, which are kept row by row from its first corner.
class LitGrid {
public:
    LitGrid(const Quad& quad, const Lighting& lighting)
        : _columns(CellsBetween(quad[0], quad[1])), _rows(CellsBetween(quad[0], quad[3])) {
        _corners.reserve(static_cast<size_t>(_columns + 1) * static_cast<size_t>(_rows + 1));
        for (int row = 0; row <= _rows; ++row) {
            const float height = static_cast<float>(row) / static_cast<float>(_rows);
            const Vertex first = Mix(quad[0], quad[3], height);
            const Vertex last = Mix(quad[1], quad[2], height);
            for (int column = 0; column <= _columns; ++column) {
                Corner& corner = _corners.emplace_back(
                    Corner{Mix(first, last, static_cast<float>(column) / static_cast<float>(_columns))});
                const Vec3 light = lighting.At(corner.Lit.Position);
                corner.Lit.Tint *= Vec4(light, 1);
                corner.IsInTheDark = light == lighting.Ambient();
            }
        }
        _isUpright = quad[0].Position.y == quad[1].Position.y && quad[3].Position.y == quad[2].Position.y &&
                     quad[0].Position.x == quad[3].Position.x && quad[1].Position.x == quad[2].Position.x;
    }

    // Each cell that a point light reaches, and quads over as many of the others as fit together: their light is the
    // same all over, so they look as their cells would. Cells merge only in a quad whose sides are level and upright,
    // since the corners of a neighbour that lie along a merged side are then exactly on it, and leave no gap.
    template <typename Add>
    void Cut(const Add& add) const {
        std::vector<bool> isDone(static_cast<size_t>(_columns * _rows));
        const auto done = [&](int column, int row) { return isDone[static_cast<size_t>(row * _columns + column)]; };
        const auto isMerging = [&](int column, int row) {
            return _isUpright && !done(column, row) && IsDark(column, row);
        };
        for (int row = 0; row < _rows; ++row) {
            for (int column = 0; column < _columns; ++column) {
                if (done(column, row)) continue;
                int end = column + 1;
                int top = row + 1;
                if (isMerging(column, row)) {
                    while (end < _columns && isMerging(end, row)) ++end;
                    const auto isRowMerging = [&](int at) {
                        for (int along = column; along < end; ++along) {
                            if (!isMerging(along, at)) return false;
                        }
                        return true;
                    };
                    while (top < _rows && isRowMerging(top)) ++top;
                }
                for (int r = row; r < top; ++r) {
                    for (int c = column; c < end; ++c) isDone[static_cast<size_t>(r * _columns + c)] = true;
                }
                add(Quad{At(column, row), At(end, row), At(end, top), At(column, top)});
            }
        }
    }

private:
    struct Corner {
        Vertex Lit;
        bool IsInTheDark = false;  // Where no point light reaches.
    };

    const Vertex& At(int column, int row) const {
        return _corners[static_cast<size_t>(row * (_columns + 1) + column)].Lit;
    }

    bool IsDark(int column, int row) const {
        const auto dark = [&](int c, int r) {
            return _corners[static_cast<size_t>(r * (_columns + 1) + c)].IsInTheDark;
        };
        return dark(column, row) && dark(column + 1, row) && dark(column, row + 1) && dark(column + 1, row + 1);
    }

    int _columns;
    int _rows;
    bool _isUpright = false;
    std::vector<Corner> _corners;
};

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

    LitGrid(quad, lighting).Cut([&](const Quad& cell) { Add(cell, texture, clip); });
}

void Batch::Append(const Quad& quad, TextureId texture) {
    if (_runs.empty() || _runs.back().Texture != texture) _runs.push_back({texture, 0});
    ++_runs.back().QuadCount;
    _quads.push_back(quad);
}

}  // namespace pelrook
