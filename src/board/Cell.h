// One cell of the board, with what stands and lies on it. It lives as long as its board.
#pragma once

#include <string>
#include <vector>

#include "board/MovePattern.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace pelrook {

class Entity;
class GridCircle;
class Trap;

class Cell {
public:
    Cell(GridCircle& grid, int layer, int column) : Layer(layer), Column(column), _grid(&grid) {}

    int Layer;
    int Column;

    bool IsFirstLayer() const;
    bool IsLastLayer() const;

    // The first to have joined, of the several that a cell holds while one walks through another.
    Ref<Entity> OccupiedBy() const;
    bool IsOccupied() const { return bool(OccupiedBy()); }
    void AddEntity(Entity& entity);
    void RemoveEntity(const Entity& entity);

    // A copy, which may be walked while the traps go off.
    std::vector<Ref<Trap>> OccupiedByTraps() const;
    bool ContainsTraps() const;

    // False, leaving the cell as it was, when the trap is on it already.
    bool AddTrap(const Ref<Trap>& trap);
    void RemoveTrap(const Trap& trap);

    // Back and Center are null past the outer and the inner ring.
    Cell* Back() const { return GetCell(Layer + 1, Column); }
    Cell* Center() const { return GetCell(Layer - 1, Column); }
    Cell* Left() const { return GetCellAround(-1); }
    Cell* Right() const { return GetCellAround(1); }
    Cell* GetOppositeCell() const;

    // On the same ring, this many columns clockwise.
    Cell* GetCellAround(int columnOffset) const;

    // In the same column, this many rings outward as far as the board goes.
    Cell* GetCell(int layerOffset) const;

    Cell* GetCell(int layer, int column) const;
    Cell* GetCellFrom(MoveDirection direction);
    Cell* FindCell(const MoveDirections& directions);

    // By column, except that column 0 is right of the last one.
    bool IsRightOf(const Cell& cell) const;
    bool IsLeftOf(const Cell& cell) const { return cell.IsRightOf(*this); }

    Vec3 ToMapPos() const;
    std::string ToString() const;

private:
    GridCircle* _grid;
    std::vector<Ref<Entity>> _occupiedByEntities;
    std::vector<Ref<Trap>> _occupiedByTraps;
};

}  // namespace pelrook
