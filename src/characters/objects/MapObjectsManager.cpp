/*
 * Owns the list of spawned barrels and explodes them in waves. HandleMapObjects is polled: it
 * waits for the current wave to leave the board, then sets off the neighbours collected meanwhile,
 * and only when no explosion is running turns to the next pending target of the hero.
 */
#include "characters/objects/MapObjectsManager.h"

#include "characters/Character.h"
#include "characters/objects/ExplosiveBarrelEntity.h"
#include "common/utils/CollectionUtils.h"

namespace pelrook {

MapObjectsManager::MapObjectsManager(GameEvents& gameEvents, Character& hero) : _events(gameEvents), _hero(hero) {}

Ref<ExplosiveBarrelEntity> MapObjectsManager::SpawnExplosiveBarrel(const ExplosiveBarrelData& data, Cell& cell,
                                                                   float dropDelay) {
    Ref<ExplosiveBarrelEntity> barrel = ExplosiveBarrelEntity::Create(data, _events);
    barrel->Drop(cell, dropDelay);
    _entities.push_back(barrel);
    return barrel;
}

void MapObjectsManager::CleanEntities() {
    std::erase_if(_entities, [](const Ref<Entity>& entity) {
        // Having a cell is what keeps an entity; empty Refs are dropped as well.
        if (entity && entity->CurrentCell()) return false;
        if (entity) entity->GetNode().Destroy();
        return true;
    });
}

bool MapObjectsManager::MaybeExplodeBarrel(const Ref<ExplosiveBarrelEntity>& barrel) {
    if (!barrel || !barrel->CanExplode()) return false;
    _currentHandledBarrels.push_back(barrel);
    // Neighbours are collected before Explode, which hides the footprint. They go off in the next
    // wave, and those already exploded are refused there.
    for (const Ref<MapObjectShape>& shape : barrel->GetTouchedMapObject()) {
        if (const auto next = ExplosiveBarrelEntity::FromShape(shape))
            CollectionUtils::AddUnique(_nextHandledBarrels, next);
    }
    return barrel->Explode(*_hero);
}

void MapObjectsManager::HandleMapObjects() {
    std::erase_if(_currentHandledBarrels, [](const auto& barrel) { return !barrel || barrel->IsExplosionOver(); });
    if (!_currentHandledBarrels.empty()) return;
    // The list is emptied before the loop, because exploding these barrels fills it again. If A
    // touches B and B touches C, they go off in three waves.
    for (const auto& barrel : std::exchange(_nextHandledBarrels, {})) MaybeExplodeBarrel(barrel);

    // A target that explodes stays pending until its chain has run out; it is then refused, and dropped.
    Character::Targets& pending = _hero->PendingMapOjectTargets;
    while (!pending.empty() && _currentHandledBarrels.empty()) {
        // A target that is no barrel becomes an empty Ref here, is refused, and leaves the list.
        if (!MaybeExplodeBarrel(pending.front().As<ExplosiveBarrelEntity>())) pending.erase(pending.begin());
    }
}

}  // namespace pelrook
