// What the characters' attacks need of the fight that they are part of: the board's cells under a point, the traps
// on them and the monsters. The battle implements it, so that the attacks know nothing of the battle.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace pelrook {

class Cell;
class Character;
class Trap;
struct GameEvents;

class IBattlefield : public Component {
public:
    virtual GameEvents& Events() const = 0;

    // Null off the board.
    virtual Cell* GetCellAtPos(Vec2 position) const = 0;

    // A thrown trap is made a child of the battlefield's node, and joins the level's traps once it shows.
    virtual void AddTrap(Trap& trap) = 0;
    virtual void ForceTrapExpiration(const std::string& groupName) = 0;

    // The monsters on the board, in the order in which they came.
    virtual std::vector<Ref<Character>> GetMonsters() const = 0;

    // A spell's cast that stood the monsters' turn still is over.
    virtual void OnCastingEnded() = 0;
};

}  // namespace pelrook
