/*
 * Keeps the occupants and traps of one cell and finds other cells through the grid. Columns wrap
 * around the ring, while rings stop at the inner and outer edges.
 */
#include "board/Cell.h"

#include "board/Entity.h"
#include "common/utils/CollectionUtils.h"
#include "engine/core/Log.h"

namespace pelrook {

bool Cell::IsFirstLayer() const {
    return Layer == GridCircle::FirstLayer;
}

bool Cell::IsLastLayer() const {
    return Layer == GridCircle::LastLayer;
}

Ref<Entity> Cell::OccupiedBy() const {
    if (_occupiedByEntities.empty()) return {};
    // Entries keep the order of joining: when A leaves a cell that holds A and then B, B becomes
    // the occupant.
    const Ref<Entity>& first = _occupiedByEntities.front();
    if (!first || !first->IsCharacter()) Log::Warning("OMG {} contains a null instance....", ToString());
    return first;
}

void Cell::AddEntity(Entity& entity) {
    // The entity is listed before the event is raised, so listeners already find it on the cell.
    _occupiedByEntities.emplace_back(entity);
    _grid->CharacterEnteredCellEvent.Raise(*this);
}

void Cell::RemoveEntity(const Entity& entity) {
    std::erase(_occupiedByEntities, &entity);
}

std::vector<Ref<Trap>> Cell::OccupiedByTraps() const {
    std::vector<Ref<Trap>> traps = _occupiedByTraps;
    // A reference may have become empty while still listed. ContainsTraps() ignores such entries
    // too, so the two agree.
    std::erase_if(traps, [](const Ref<Trap>& trap) { return !trap; });
    return traps;
}

bool Cell::ContainsTraps() const {
    return std::ranges::any_of(_occupiedByTraps, [](const Ref<Trap>& trap) { return bool(trap); });
}

bool Cell::AddTrap(const Ref<Trap>& trap) {
    if (CollectionUtils::Contains(_occupiedByTraps, trap)) return false;
    _occupiedByTraps.push_back(trap);
    return true;
}

void Cell::RemoveTrap(const Trap& trap) {
    std::erase(_occupiedByTraps, &trap);
}

Cell* Cell::GetOppositeCell() const {
    return GetCellAround(GridCircle::HalfColumnCount);
}

Cell* Cell::GetCellAround(int columnOffset) const {
    // From column 0, an offset of -1 wraps to the last column; unwrapped, the grid would return
    // null.
    return GetCell(Layer, Modulo(Column + columnOffset, GridCircle::ColumnCount));
}

Cell* Cell::GetCell(int layerOffset) const {
    return GetCell(std::clamp(Layer + layerOffset, GridCircle::FirstLayer, GridCircle::LastLayer), Column);
}

Cell* Cell::GetCell(int layer, int column) const {
    return _grid->GetCell(layer, column);
}

Cell* Cell::GetCellFrom(MoveDirection direction) {
    return GridCircle::GetCellFrom(this, direction);
}

Cell* Cell::FindCell(const MoveDirections& directions) {
    return GridCircle::FindCell(this, directions);
}

bool Cell::IsRightOf(const Cell& cell) const {
    // If a ring had 12 columns, 0 and 11 would differ by 11, which reverses the plain comparison
    // and puts 0 right of 11. Columns 1 and 11 differ by 10 and compare as they are.
    const bool isAcrossTheSeam = std::abs(Column - cell.Column) == GridCircle::ColumnCount - 1;
    return (Column > cell.Column) != isAcrossTheSeam;
}

Vec3 Cell::ToMapPos() const {
    return GridCircle::ToMapPos(*this);
}

std::string Cell::ToString() const {
    return fmt::format("[Cell: Layer={}, Column={}]", Layer, Column);
}

}  // namespace pelrook
