// The attacks of the hero's thrown weapons, which drop a trap at each of the attack area's pivots in turn.
#pragma once

#include "characters/attacks/CharacterAttackingPhase.h"

namespace pelrook {

class IBattlefield;
struct GameEvents;

class CharacterAttackingPhaseTraps : public CharacterAttackingPhase {
public:
    struct Kind {
        // Names its templates and its landing clip.
        const char* Name;
        const char* GroupPrefix;
        const char* TrapPrefix;

        // A trap covers this many columns of two rings.
        int Width;
        float Height;
        float FallDuration;
        float Spacing;

        // They number the names, for as long as the game runs.
        int GroupCount = 0;
        int TrapCount = 0;
    };

    CharacterAttackingPhaseTraps& Init(IBattlefield& battlefield, Character& character,
                                       const WeaponShapes& weaponShapes, GridCircle& grid);

    bool IsOver() const override { return CharacterAttackingPhase::IsOver() && _areTrapsHandled; }

protected:
    using Cells = std::vector<Cell*>;

    explicit CharacterAttackingPhaseTraps(Kind& kind) : _kind(kind) {}

    // The inner left cell of a trap. `previous` is that of the pivot before, or null when it got no trap.
    virtual Cell* ChooseAnchor(Cell* pivotCell, const Cell* /*previous*/) const { return pivotCell; }

    virtual void OnThrown(Trap& /*trap*/, const Cells& /*cells*/, int /*index*/) {}
    virtual void OnFallStarted(Trap& trap, const Cells& cells) = 0;
    virtual void OnLanding(Trap& trap) = 0;
    virtual void OnNoPivot() const {}
    virtual void OnNoTrapForTargets(int /*index*/, int /*trapCount*/, int /*targetCount*/) const {}
    virtual void OnTrapsHandled() {}

    // Shows the trap and hands it to the level.
    void Reveal(Trap& trap) const;

    // Plays its landing, and sets it off if anyone is under it.
    void Settle(Trap& trap) const;
    GameEvents& Events() const;

private:
    void ThrowAt(const std::vector<Vec3>& pivots, GridCircle& grid);
    void Throw(const Cells& cells, const std::string& groupName);
    void ShareOutExtraTargets(std::map<int, Entities> touched) const;

    Kind& _kind;
    Ref<IBattlefield> _battlefield;
    Traps _traps;
    Cells _coveredCells;
    bool _areTrapsHandled = false;
};

class CharacterAttackingPhaseBomb : public CharacterAttackingPhaseTraps {
public:
    CharacterAttackingPhaseBomb();

protected:
    void OnFallStarted(Trap& trap, const Cells& cells) override;
    void OnLanding(Trap& trap) override;
};

// The patches lie side by side, from the first pivot on.
class CharacterAttackingPhaseChestnuts : public CharacterAttackingPhaseTraps {
public:
    CharacterAttackingPhaseChestnuts();

protected:
    Cell* ChooseAnchor(Cell* pivotCell, const Cell* previous) const override;
    void OnThrown(Trap& trap, const Cells& cells, int index) override;
    void OnFallStarted(Trap& trap, const Cells& cells) override;
    void OnLanding(Trap& trap) override;
    void OnNoTrapForTargets(int index, int trapCount, int targetCount) const override;
};

// A rock's fall is the time in which the hero draws and shoots; it shows only when it lands.
class CharacterAttackingPhaseSlingshot : public CharacterAttackingPhaseTraps {
public:
    CharacterAttackingPhaseSlingshot();

protected:
    void OnThrown(Trap& trap, const Cells& cells, int index) override;
    void OnFallStarted(Trap& trap, const Cells& cells) override;
    void OnLanding(Trap& trap) override;
    void OnNoPivot() const override;
    void OnNoTrapForTargets(int index, int trapCount, int targetCount) const override;
    void OnTrapsHandled() override;

private:
    Routine ShootCR(Vec2 target);
};

}  // namespace pelrook
