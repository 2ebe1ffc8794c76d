/*
 * Moves a character from state to state: Tick updates the current state, OnMessage tells it of
 * hits, heals and casts, and GoToState does the exit and then the entry. The state objects are
 * constants shared between characters, so whatever must outlast a state is a flag on the
 * character, such as IsMoving. A plain walk goes from idle through StateMoving and StateMovingPost
 * back to idle. A hit diverts it to StateDamaged, which reads those flags to decide where to go
 * on.
 */
#include "characters/CharacterStateMachine.h"

#include <stdexcept>

#include "characters/Character.h"
#include "characters/visual/CharacterVisual.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace pelrook {
namespace {

using Message = CharacterStateMessage;
using State = CharacterState;

class ICharacterState {
public:
    virtual void OnStateEnter(Character&) const = 0;
    virtual void OnStateUpdate(Character&) const {}
    virtual void OnStateExit(Character&) const {}
    virtual void OnMessage(Character&, Message) const {}
};

// A state that a hit breaks off.
class VulnerableState : public ICharacterState {
    void OnMessage(Character& character, Message message) const override {
        if (message == Message::CharacterDamageTaken) character.FSM.GoToState(State::StateDamaged);
    }
};

// Accepts a time short of the limit by Clock::Tolerance, so that a rounding error does not cost
// another update.
bool HasLasted(const Character& character, float seconds) {
    return character.FSM.TimeInState() >= seconds - Clock::Tolerance;
}

float ClipLength(const Character& character, AnimationState anim) {
    return character.Visual().GetAnimDuration(ToString(anim));
}

class StateIdle : public VulnerableState {
    void OnStateEnter(Character& character) const override {
        character.CanReturnsHomeBeInterupted = true;
        if (character.IsEnteringBombMode) {
            // This runs a whole transition inside the entry: OnStateExit clears IsIdle, then
            // StateBomb is entered. So IsIdle has to be set after it, not before.
            character.FSM.GoToState(State::StateBomb);
        } else {
            character.PlayAnim(character.Surprised ? AnimationState::IdleSurprised : character.GetIdleAnimId());
        }
        // A bomb counts as idle too, or the turn would wait for it for ever.
        character.IsIdle = true;
    }

    void OnStateUpdate(Character& character) const override {
        if (character.HP() <= 0) {
            character.FSM.GoToState(State::StateDeadOnFloor);
        } else if (character.HasTargetPos()) {
            character.FSM.GoToState(State::StateMoving);
        }
    }

    void OnStateExit(Character& character) const override { character.IsIdle = false; }
};

// Leaving does not clear IsMoving. When a hit breaks off the walk, StateDamaged still finds it set
// and can resume the walk or wind it up through StateMovingPost.
class StateMoving : public VulnerableState {
    void OnStateEnter(Character& character) const override {
        character.IsMoving = true;
        if (character.HasTargetPos()) character.LookAt(*character.MoveToPos());
        character.OnPreMove();
        character.PlayAnim(character.IsUnderwater() ? AnimationState::RunUnderwater : AnimationState::Run);
        character.UpdateMovementDirection();
    }

    void OnStateUpdate(Character& character) const override {
        if (!character.IsPreMoveOver()) return;
        if (character.HasReachTarget()) {
            Arrive(character);
        } else if (character.HasTargetPos()) {
            character.OnMoving();
        } else {
            character.FSM.GoToState(State::StateMovingPost);
        }
    }

    static void Arrive(Character& character) {
        // A trap on the cell may hurt or kill it within this call.
        character.OnTargetReached();
        if (character.IsReceivingDamage || character.IsDead() || !character.IsMoving) return;
        // MaybeProcessNextMovement comes first in the condition so that it is called for a hero
        // too. If it returns true, the others stay in StateMoving, while a hero still settles at
        // the target.
        if (character.MaybeProcessNextMovement() && !character.IsHero()) return;
        character.SetPositionAtTarget();
        character.FSM.GoToState(State::StateMovingPost);
    }
};

class StateMovingPost : public VulnerableState {
    void OnStateEnter(Character& character) const override { character.OnPostMove(); }

    void OnStateUpdate(Character& character) const override {
        if (character.IsPostMoveOver()) character.FSM.GoToState(State::StateIdle);
    }

    // Runs after a hit as well as after a normal end, so a character struck here is no longer
    // moving and StateDamaged does not send it back to its walk.
    void OnStateExit(Character& character) const override {
        character.ResetMovingTarget();
        character.IsMoving = false;
        character.CanReturnsHomeBeInterupted = true;
    }
};

class StateAttacking : public VulnerableState {
    void OnStateEnter(Character& character) const override {
        character.IsAttacking = true;
        character.PlayAnim(character.GetJumpAnimation());
        character.OnAttacking();
    }

    void OnStateExit(Character& character) const override { character.IsAttacking = false; }
};

// Not a VulnerableState, so a hit does not break off the cast. OnCastingEnded is called on the
// exit, whatever causes it, and not just for CharacterCastEnd.
class StateCasting : public ICharacterState {
    void OnStateEnter(Character& character) const override {
        character.IsCasting = true;
        character.OnCasting();
    }

    void OnStateExit(Character& character) const override {
        character.IsCasting = false;
        character.OnCastingEnded();
    }

    void OnMessage(Character& character, Message message) const override {
        if (message == Message::CharacterCastEnd) character.FSM.GoToState(State::StateIdle);
    }
};

class StateBomb : public ICharacterState {
    void OnStateEnter(Character& character) const override { character.OnBombModeStarted(); }
};

class StateDamaged : public ICharacterState {
    void OnStateEnter(Character& character) const override {
        character.IsReceivingDamage = true;
        character.PlayAnim(GetAnim(character));
        // With zero layers, OnDamageTaken uses up the push stored in _nextPushBack, except for a
        // chest.
        character.OnDamageTaken(0);
    }

    void OnStateUpdate(Character& character) const override {
        // A dead monster, or anyone who dies at home, falls without waiting. A dead character that
        // is neither plays the damaged time to its end first.
        const bool fallsAtOnce = character.IsDead() && (character.IsMonster() || character.IsAtHome());
        if (!fallsAtOnce && !HasLasted(character, GetDamagedAnimDuration(character))) return;

        CharacterStateMachine& fsm = character.FSM;
        // The order decides: death first, then a broken-off walk, then targets still to be struck,
        // and last stun or idle. The walk goes on to its target when CanReturnsHomeBeInterupted is
        // false; when it is true, StateMovingPost drops the target.
        if (character.IsDead()) {
            fsm.GoToState(State::StateDead);
        } else if (character.IsMoving) {
            fsm.GoToState(character.CanReturnsHomeBeInterupted ? State::StateMovingPost : State::StateMoving);
        } else if (character.HasPendingAliveTargets()) {
            // No state is set here, so each update calls StartAttack again until the state changes
            // or no living target is pending.
            character.StartAttack();
        } else {
            fsm.GoToState(character.IsMonster() && character.IsStun() ? State::StateDamagedStun : State::StateIdle);
        }
    }

    void OnStateExit(Character& character) const override {
        // TimeInState still counts from the hit, because GoToState calls the exit before the entry
        // restarts the time. The dead may leave early, so they cause no warning.
        if (!character.IsDead() && !HasLasted(character, GetDamagedAnimDuration(character))) {
            Log::Warning("{}. StateDamaged is leaving while not being done... {}", character.ToString(),
                         character.FSM.TimeInState());
        }
        character.IsReceivingDamage = false;
        character.IsReceivingCriticalDamage = false;
        character.IsDamageResistant = false;
    }

    void OnMessage(Character& character, Message message) const override {
        // Another hit restarts the time, the animation and the push. As OnStateExit is not run,
        // the critical and resistant flags stay as they are and no early exit is logged.
        if (message == Message::CharacterDamageTaken) character.FSM.ReEnterState();
    }

    static AnimationState GetAnim(const Character& character) {
        return character.GetDamageAnimId(character.LastAttackedBy().Get(), character.LastReceivedAttackType());
    }

    // The first match wins: the whole clip, then 0.9 seconds, then the common length. A hero hit
    // by an attacker that both electrocutes and smacks gets the clip length, and 0.9 at most when
    // GetAnim returns Invalid.
    static float GetDamagedAnimDuration(const Character& character) {
        const Ref<Character>& attacker = character.LastAttackedBy();
        const bool playsWholeClip =
            character.Kind().PlaysWholeDamagedClip || (character.IsHero() && attacker && attacker->Kind().Electrocutes);
        if (playsWholeClip && GetAnim(character) != AnimationState::Invalid) {
            return ClipLength(character, GetAnim(character));
        }
        const bool isSmacked = attacker && attacker->Kind().Smacks && !attacker->IsComboBlocking;
        return isSmacked ? 0.9f : Character::DamagedAnimDuration;
    }
};

// Handles no message, so another hit does not restart it, but the next update notices a death.
class StateDamagedStun : public ICharacterState {
    void OnStateEnter(Character& character) const override { character.PlayAnim(AnimationState::DamagedStun); }

    void OnStateUpdate(Character& character) const override {
        if (character.IsDead()) {
            character.FSM.GoToState(State::StateDead);
        } else if (HasLasted(character, ClipLength(character, AnimationState::DamagedStun))) {
            character.FSM.GoToState(State::StateIdle);
        }
    }
};

// A state that only a heal ends.
class FallenState : public ICharacterState {
    void OnMessage(Character& character, Message message) const override {
        if (message == Message::CharacterHealed) character.FSM.GoToState(State::StateIdle);
    }
};

class StateDead : public FallenState {
    void OnStateEnter(Character& character) const override {
        Clock::SetTimeScale(1);
        character.Visual().ApplyDefaultSkin();
        character.Visual().SetColor(Color::White);
        character.PlayAnim(AnimationState::Death);
        character.OnDead();
    }
};

// Reached from idle at 0 HP: if a character starts that way, Start enters idle and the first Tick
// leads here. Unlike StateDead, it does not call OnDead.
class StateDeadOnFloor : public FallenState {
    void OnStateEnter(Character& character) const override {
        Clock::SetTimeScale(1);
        character.PlayAnim(AnimationState::DeathOnFloor);
    }
};

template <class T>
constexpr T Instance;

// A switch without a default, so that the compiler names a state that has no behaviour.
const ICharacterState& Behaviour(State state) {
    switch (state) {
        case State::StateIdle: return Instance<StateIdle>;
        case State::StateMoving: return Instance<StateMoving>;
        case State::StateMovingPost: return Instance<StateMovingPost>;
        case State::StateAttacking: return Instance<StateAttacking>;
        case State::StateCasting: return Instance<StateCasting>;
        case State::StateBomb: return Instance<StateBomb>;
        case State::StateDamaged: return Instance<StateDamaged>;
        case State::StateDamagedStun: return Instance<StateDamagedStun>;
        case State::StateDead: return Instance<StateDead>;
        case State::StateDeadOnFloor: return Instance<StateDeadOnFloor>;
    }
    throw std::invalid_argument("No such character state");
}

}  // namespace

float CharacterStateMachine::TimeInState() const {
    return static_cast<float>(Clock::GameTime() - _enteredAt);
}

void CharacterStateMachine::GoToState(CharacterState nextState) {
    if (nextState == _currentState && nextState != State::StateAttacking) {
        Log::Warning("{} re-entering the same state: {}", _character.ToString(), ToString(nextState));
    }
    Behaviour(_currentState).OnStateExit(_character);
    _currentState = nextState;
    ReEnterState();
}

void CharacterStateMachine::ReEnterState() {
    // Must precede the entry, which may itself change the state: after idle has turned into
    // StateBomb, _currentState is no longer the state entered here. Nothing after that call may
    // rely on it.
    _enteredAt = Clock::GameTime();
    Behaviour(_currentState).OnStateEnter(_character);
}

void CharacterStateMachine::Tick() {
    Behaviour(_currentState).OnStateUpdate(_character);
}

void CharacterStateMachine::OnMessage(CharacterStateMessage message) {
    const State state = _currentState;
    if (message == Message::CharacterAttackBegin) {
        // StateDamaged is allowed because it calls StartAttack itself. From other states the
        // attack begins all the same, with a warning.
        if (state != State::StateIdle && state != State::StateAttacking && state != State::StateDamaged) {
            Log::Warning("{}. This character is starting an attack while not being in IDLE/ATTACKING/DAMAGED state: {}",
                         _character.ToString(), ToString(state));
        }
        GoToState(State::StateAttacking);
    } else if (message == Message::CharacterCastBegin) {
        if (state != State::StateIdle && state != State::StateCasting) {
            Log::Warning("{}. This character is starting a spell cast while not being in IDLE/CASTING state: {}",
                         _character.ToString(), ToString(state));
        }
        GoToState(State::StateCasting);
    }
    // Reads _currentState afresh, since the branches above may have changed it. No state reacts to
    // a begin message.
    Behaviour(_currentState).OnMessage(_character, message);
}

}  // namespace pelrook
