// Keeps a level's barrels, and sets off those that the hero's attack touched, wave by wave along their chains.
#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace pelrook {

class Cell;
class Character;
class Entity;
class ExplosiveBarrelEntity;
struct ExplosiveBarrelData;
struct GameEvents;

class MapObjectsManager {
public:
    MapObjectsManager(GameEvents& gameEvents, Character& hero);

    // No level has map objects of its own.
    bool SpawnMapObjects() { return false; }
    Ref<ExplosiveBarrelEntity> SpawnExplosiveBarrel(const ExplosiveBarrelData& data, Cell& cell, float dropDelay);

    // Destroys those that have left the board.
    void CleanEntities();

    // To be polled once the hero is done with the characters.
    void HandleMapObjects();
    bool IsHandlingMapObjects() const { return !_currentHandledBarrels.empty() || !_nextHandledBarrels.empty(); }
    bool MaybeExplodeBarrel(const Ref<ExplosiveBarrelEntity>& barrel);

private:
    GameEvents& _events;
    Ref<Character> _hero;
    std::vector<Ref<Entity>> _entities;
    std::vector<Ref<ExplosiveBarrelEntity>> _currentHandledBarrels;
    std::vector<Ref<ExplosiveBarrelEntity>> _nextHandledBarrels;
};

}  // namespace pelrook
