// Something that the hero has thrown onto a few cells, and that hurts monsters there now or later.
#pragma once

#include <string>
#include <vector>

#include "board/Entity.h"

namespace pelrook {

class Character;
struct GameEvents;

class Trap : public Component {
public:
    static constexpr int Forever = -1;

    // The part that is seen, and that falls, jumps and shrinks away.
    Ref<Node> MovingPivot;

    // Shared by the traps of one throw.
    std::string GroupName;

    // It goes on hitting with the weapon that its owner holds now.
    void Setup(std::string groupName, Character& owner, GameEvents& gameEvents);

    // It outlasts this many trap turns, and ends at the one after.
    void OnDrop(const std::vector<Cell*>& cells, int roundDuration);
    void RemoveFromCell();
    const std::vector<Cell*>& GetAffectedCells() const { return _affectedCells; }
    bool IsCollidingWith(const Cell* cell) const;

    // They are hit too when it next goes off, though they stand elsewhere.
    void AddExtraEntityTarget(const std::vector<Ref<Entity>>& entities);

    void OnNewTurn();
    bool HasLifeEnded() const { return _aliveRoundRemaining == 0; }
    void PlayAnim(std::string_view clipName) const;

    // A blow at one of its cells sets it off and catches the attacker, unless it came from afar or from under water.
    void OnAttackedByCharacter(Character& attacker, bool ignorePushBack);

    // Goes off if it has anyone to hit, and says so.
    virtual bool CheckCollision();

    virtual void ApplyEffect() = 0;
    virtual void ForceExpiration() = 0;
    virtual void OnReachedEndOfTurns() { ForceExpiration(); }
    virtual void OnStateEnded() {}
    virtual void Destroy();

protected:
    void Describe(Fields& fields) override;

    virtual void CatchAttacker(Character& attacker, bool ignorePushBack) = 0;

    // Whether it is alive, on the board and above water.
    static bool IsExposed(const Ref<Character>& character);

    // Empty unless the cell's occupant is exposed.
    static Ref<Character> VictimOn(const Cell& cell);
    std::vector<Ref<Character>> TakeExtraTargets();

    int WeaponDamage() const;
    void Strike(const Ref<Character>& target, int damage, bool ignorePushBack);
    GameEvents& Events() const { return *_gameEvents; }

private:
    GameEvents* _gameEvents = nullptr;
    Ref<Character> _characterOwner;
    Hit _hit;
    std::vector<Cell*> _affectedCells;
    std::vector<Ref<Entity>> _extraTargets;
    int _aliveRoundRemaining = Forever;
};

}  // namespace pelrook
