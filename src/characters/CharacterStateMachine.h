// What a character is busy with. The states hold no data: all that they need is in the character.
#pragma once

#include "engine/core/Enum.h"

namespace pelrook {

class Character;

PELROOK_ENUM(CharacterState, StateIdle, StateMoving, StateMovingPost, StateAttacking, StateCasting, StateBomb,
             StateDamaged, StateDamagedStun, StateDead, StateDeadOnFloor);

enum class CharacterStateMessage {
    CharacterAttackBegin,
    CharacterCastBegin,
    CharacterCastEnd,
    CharacterDamageTaken,
    CharacterHealed
};

class CharacterStateMachine {
public:
    explicit CharacterStateMachine(Character& character) : _character(character) {}

    // Enters the idle state.
    void Start() { ReEnterState(); }

    CharacterState CurrentState() const { return _currentState; }

    // Game seconds since it was entered, the same at every point of a frame.
    float TimeInState() const;

    // Leaves and enters even when it is the current state, as an attacker does for each of its targets.
    void GoToState(CharacterState nextState);

    // Enters the current state again without leaving it.
    void ReEnterState();

    void Tick();
    void OnMessage(CharacterStateMessage message);

private:
    Character& _character;
    CharacterState _currentState = CharacterState::StateIdle;
    double _enteredAt = 0;
};

}  // namespace pelrook
