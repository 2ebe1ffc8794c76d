/*
 * Runs a round from its start through the monsters' turn: expired statuses, preparation, bomb
 * mode, attacks, moves, spells and the end of the turn. Entry starts a phase, and updates wait for
 * it to finish, in some phases for the hero to settle too. The end of the level is checked after
 * the attacks, after the spells and as the turn closes, but not after the moves.
 */
#include "battle/GameController.h"
#include "battle/GameState.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/turns/GameStateMessage.h"
#include "battle/turns/TurnStates.h"
#include "player/events/GameEvents.h"

namespace pelrook {
namespace {

// A dead hero counts as settled, since waiting for an idle one alone could hold up the turn after
// a killing blow.
bool IsHeroSettled(const GameController& game) {
    return game.IsHeroIdle() || game.IsHeroDead();
}

}  // namespace

void GameStateStartRound::OnStateEnter(GameController& game) const {
    game.StartRound();
    // The turns are read after StartRound(), so they are those of the round just begun. With 0
    // left, OnStateUpdate() waits for the animation; with 3 left, it moves on the first time it
    // runs.
    if (game.State().RemainingTurns() == 0) game.StartLastTurnAnim();
}

void GameStateStartRound::OnStateUpdate(GameController& game) const {
    if (game.State().RemainingTurns() > 0 || game.IsLevelLastTurnAnimOver())
        game.FSM().GoToState<GameStateUpdateCharacterStatus>();
}

void GameStateUpdateCharacterStatus::OnStateEnter(GameController& game) const {
    using enum CharacterStatusType;
    // Each pass starts at most one of these two, and the state is entered again after its pause.
    // With both expired, stone goes first, ice once 1.5 has passed, and after another 0.5 the
    // three others are lifted together. Lifting must clear the expired status, or the same branch
    // would be taken again.
    if (game.HasExpiredStatus(Petrified)) return game.FSM().GoToState<GameStateUnpetrify>();
    if (game.HasExpiredStatus(Frozen)) return game.FSM().GoToState<GameStateUnfreeze>();
    for (const CharacterStatusType status : {Stun, Blind, Electrocuted}) game.LiftExpiredStatus(status);
    game.FSM().GoToState<GameStatePrepareMonsterTurn>();
}

void GameStateUnpetrify::OnStateEnter(GameController& game) const {
    game.LiftExpiredStatus(CharacterStatusType::Petrified);
}

void GameStateUnpetrify::OnStateUpdate(GameController& game) const {
    if (game.FSM().TimeInState > 1.5f) game.FSM().GoToState<GameStateUpdateCharacterStatus>();
}

void GameStateUnfreeze::OnStateEnter(GameController& game) const {
    game.LiftExpiredStatus(CharacterStatusType::Frozen);
}

void GameStateUnfreeze::OnStateUpdate(GameController& game) const {
    if (game.FSM().TimeInState > 0.5f) game.FSM().GoToState<GameStateUpdateCharacterStatus>();
}

void GameStatePrepareMonsterTurn::OnStateEnter(GameController& game) const {
    game.Monsters().PrepareMonsterTurn();
}

void GameStatePrepareMonsterTurn::OnStateUpdate(GameController& game) const {
    if (game.FSM().TimeInState > 0.4f) game.FSM().GoToState<GameStateMonsterCheckBombMode>();
}

void GameStateMonsterCheckBombMode::OnStateEnter(GameController& game) const {
    if (!game.Monsters().StartMonsterBombMode()) game.FSM().GoToState<GameStateMonsterAttacking>();
}

void GameStateMonsterCheckBombMode::OnStateUpdate(GameController& game) const {
    if (!game.Monsters().HandlingBombMode() && IsHeroSettled(game)) game.FSM().GoToState<GameStateMonsterAttacking>();
}

void GameStateMonsterAttacking::OnStateEnter(GameController& game) const {
    game.Monsters().StartMonsterAttackingPhase();
}

void GameStateMonsterAttacking::OnStateUpdate(GameController& game) const {
    game.UpdateAttackingMonsters();
    if (game.Monsters().AreMonstersAttacking() || !IsHeroSettled(game)) return;
    if (!GameStateEnd::MaybeChangeState(game)) game.FSM().GoToState<GameStateMonsterMoving>();
}

// When this is true the moving phase is neither started nor updated, but casting is still entered,
// and the end of the level is checked there.
bool GameStateMonsterMoving::IsReadyForNextState(const GameController& game) {
    return game.Monsters().AreMonstersAllDead() || game.IsHeroDead();
}

void GameStateMonsterMoving::OnStateEnter(GameController& game) const {
    if (!IsReadyForNextState(game)) game.Monsters().StartMonsterMovingPhase();
}

void GameStateMonsterMoving::OnStateUpdate(GameController& game) const {
    if (!IsReadyForNextState(game)) {
        game.Monsters().UpdateMovingMonsters();
        if (game.Monsters().AreMonstersMoving()) return;
    }
    game.FSM().GoToState<GameStateMonsterCasting>();
}

void GameStateMonsterCasting::OnStateEnter(GameController& game) const {
    game.Monsters().StartMonsterCastingPhase();
}

void GameStateMonsterCasting::OnStateUpdate(GameController& game) const {
    game.UpdateCastingMonsters();
    if (game.Monsters().AreMonstersCastingSpell() || !IsHeroSettled(game)) return;
    if (!GameStateEnd::MaybeChangeState(game)) game.FSM().GoToState<GameStateMonsterEndingTurn>();
}

void GameStateMonsterCasting::OnMessage(GameController& game, const GameStateMessage& message) const {
    // The message ends the casting without changing state. OnStateUpdate() still does that, once
    // no monster is casting and the hero has settled.
    if (message.Is<MonsterSpawnedMessage>()) game.Monsters().OnCastingEnded();
}

void GameStateMonsterEndingTurn::OnStateEnter(GameController& game) const {
    game.OnMonsterTurnEnded();
}

void GameStateMonsterEndingTurn::OnStateUpdate(GameController& game) const {
    // The end of the level is checked only once the turn is over, and returning on true avoids a
    // second transition on top of GameStateEnd.
    if (!game.IsMonsterTurnEnded() || GameStateEnd::MaybeChangeState(game)) return;

    // The spawns that followed the intro stand for those of the first round.
    if (game.State().TotalRoundCount == 1) {
        game.FSM().GoToState<GameStateIdle>();
    } else {
        // With a count of 2, the spawn chain runs and GameSpawnsDone, seeing a count other than 0,
        // hands over to the hero's turn.
        game.FSM().GoToState<GameSpawnMapObjects>();
    }
}

}  // namespace pelrook
