/*
 * Turns a spawn pattern into cells of the circular grid. A pattern other than Random becomes a
 * list of ring and column offsets; a starting ring is drawn from the band, lowered for some
 * patterns when the shape would overflow, and start cells along that ring are tried until the
 * whole shape fits. Random skips the shapes and asks the grid for one free cell at a time. The
 * cells are only chosen here, and it is up to the caller to spawn on them.
 */
#include "battle/monsters/SpawnPatterns.h"

#include "board/GridCircle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace pelrook {
namespace {

// From the start cell: rings outward and columns clockwise.
struct Offset {
    int Rings;
    int Columns;
};

using Shape = std::vector<Offset>;

// A queue leaves every second ring free.
constexpr size_t LongestQueue = (GridCircle::LayerCount + 1) / 2;

Shape Line(int count, Offset step) {
    Shape shape;
    for (int i = 0; i < count; ++i) shape.push_back({i * step.Rings, i * step.Columns});
    return shape;
}

// The triangles and the square ignore `monsterCount`, so the caller must compare the sizes. The
// lines have one offset per monster, and none for a count of zero or less.
Shape ShapeOf(SpawnPattern pattern, int monsterCount, bool forceNoSpaces) {
    switch (pattern) {
        case SpawnPattern::Triangle: return {{0, 0}, {1, 1}, {1, -1}};
        case SpawnPattern::TriangleReverse: return {{0, 0}, {0, 2}, {2, 1}};
        case SpawnPattern::Square: return {{0, 0}, {0, 2}, {2, 2}, {2, 0}};
        case SpawnPattern::LineWall: return Line(monsterCount, {0, forceNoSpaces ? 1 : 2});
        case SpawnPattern::LineQueue: return Line(monsterCount, {2, 0});
        case SpawnPattern::Diagonal: return Line(monsterCount, {1, 1});
        case SpawnPattern::Random: break;
    }
    return {};
}

// The rings that it spans.
int Depth(const Shape& shape) {
    // Offsets count from 0, hence the + 1: a square reaches offset 2 and spans 3 rings, a queue of
    // three reaches offset 4 and spans 5.
    return shape.empty() ? 0 : std::ranges::max(shape, {}, &Offset::Rings).Rings + 1;
}

// Empty unless all of them are on the board and free.
std::vector<Cell*> CellsOf(const Shape& shape, const Cell& start) {
    std::vector<Cell*> cells;
    for (const Offset offset : shape) {
        Cell* cell = start.GetCell(start.Layer + offset.Rings, start.GetCellAround(offset.Columns)->Column);
        if (!cell || cell->IsOccupied()) return {};
        cells.push_back(cell);
    }
    return cells;
}

std::vector<Cell*> PlaceOnRing(GridCircle& grid, const Shape& shape, int ring) {
    const Cell* start = grid.GetFreeCellForSpawn(ring, ring);
    // One blocked cell rejects a start, so the shape is slid along the ring, for at most
    // ColumnCount tries. A ring without a free cell gives a null start and an empty list.
    for (int attempt = 0; start && attempt < GridCircle::ColumnCount; ++attempt, start = start->Left()) {
        if (std::vector<Cell*> cells = CellsOf(shape, *start); !cells.empty()) return cells;
    }
    return {};
}

std::vector<Cell*> Scatter(GridCircle& grid, int monsterCount, RingBand band) {
    std::vector<Cell*> cells;
    for (int i = 0; i < monsterCount; ++i) {
        // The cells chosen so far are passed along because they are not occupied yet, and the grid
        // could not tell from the board that they are taken. A failed search adds nothing, so the
        // list may come out short.
        if (Cell* cell = grid.GetFreeCellForSpawn(band.MinLayer, band.MaxLayer, cells)) cells.push_back(cell);
    }
    return cells;
}

}  // namespace

std::optional<std::vector<Cell*>> FindCellsForPattern(GridCircle& grid, SpawnPattern pattern, int monsterCount,
                                                      RingBand band, bool forceNoSpaces) {
    if (pattern == SpawnPattern::Random) return Scatter(grid, monsterCount, band);

    Shape shape = ShapeOf(pattern, monsterCount, forceNoSpaces);
    if (std::ssize(shape) != monsterCount) {
        Log::Warning("Invalid data in pattern {}", ToString(pattern));
        return std::nullopt;
    }
    // This only warns. Whether the ring has to move is decided below, from the ring actually
    // drawn.
    if (band.MaxLayer + Depth(shape) > GridCircle::LayerCount) {
        Log::Warning(
            "FindCellsForPattern() invalid config detected. monster can't fit into the layer total count: "
            "pattern = {}, maxLayer = {}, layerNeeded = {}",
            ToString(pattern), band.MaxLayer, Depth(shape));
    }

    int ring = Random::Range(band.MinLayer, band.MaxLayer);
    const bool movesInward = pattern != SpawnPattern::LineWall && pattern != SpawnPattern::Diagonal;
    if (movesInward && ring + Depth(shape) > GridCircle::LayerCount) {
        Log::Warning(
            "Invalid spawning layer for pattern {}. There's an overflow, the pattern goes outside of the circle",
            ToString(pattern));
        // The queue is cut before its depth is measured again, or the ring could turn negative.
        // With 4 rings, a queue of three spans 5 and would give 4 - 5 = -1; cut to two it spans 3
        // and can start on ring 0 or 1. The list is then shorter than the count asked for.
        if (pattern == SpawnPattern::LineQueue) shape.resize(std::min(shape.size(), LongestQueue));
        ring = std::min(ring, GridCircle::LayerCount - Depth(shape));
    }
    return PlaceOnRing(grid, shape, ring);
}

}  // namespace pelrook
