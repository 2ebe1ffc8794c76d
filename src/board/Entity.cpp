/*
 * Ties an entity to its cell and places its pivot on the board. SetCurrentCell() keeps the
 * entity's pointer and the cell's list in step.
 */
#include "board/Entity.h"

#include "engine/core/Log.h"

namespace pelrook {

std::vector<Ref<Entity>> Entity::OwnersOf(const std::vector<Ref<Node>>& objects) {
    std::vector<Ref<Entity>> entities;
    for (const Ref<Node>& object : objects) {
        // Two objects of the same entity yield it twice.
        if (const Ref<Entity> entity = object->GetInParents<Entity>()) entities.push_back(entity);
    }
    return entities;
}

void Entity::SetCurrentCell(Cell* newCell) {
    if (newCell == _currentCell) return;
    if (!newCell) {
        Log::Warning("{}. SetCurrentCell will set a NULL cell!", ToString());
    } else if (IsMonster() && IsDead()) {
        Log::Warning("{}. is DEAD and about to set a current cell ({})", ToString(), newCell->ToString());
    }

    // The old cell is left while its pointer is still known, and the new one is stored before
    // AddEntity() raises its event.
    RemoveFromMap();
    _currentCell = newCell;
    if (newCell) newCell->AddEntity(*this);
    OnCurrentCellUpdated();
}

void Entity::RemoveFromMap() {
    if (_currentCell) _currentCell->RemoveEntity(*this);
    _currentCell = nullptr;
}

void Entity::SetPosition(Vec2 position) {
    const Vec3 placed(position, GridCircle::GetPositionZ(position));
    ForcePosition(placed);
    OnPositionSet(placed);
}

// Left on its cell's list, it would hide every later occupant.
void Entity::OnDestroy() {
    // Cells die with their board, so _currentCell may be followed only while _grid still refers to
    // one.
    if (_grid) RemoveFromMap();
}

}  // namespace pelrook
