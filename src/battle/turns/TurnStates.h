// The states of a level, in the order of play.
//
// After the intro and the first spawns, each round is: its start, the statuses that run out, the monsters' turn, the
// spawns (but not in round 1), the hero's turn, its end. Completing the main quests puts a bonus turn in between.
#pragma once

#include "battle/turns/GameStateMachine.h"

namespace pelrook {

// ---- The intro and the spawns. A state that starts a spawn waits for its message.

struct GameStateIntro : IGameState {
    void OnStateEnter(GameController& game) const override;
    void OnStateUpdate(GameController& game) const override;
};

struct GameStateIntroTutorial : IGameState {
    void OnStateEnter(GameController& game) const override;
    void OnMessage(GameController& game, const GameStateMessage& message) const override;
};

struct GameSpawnMapObjects : IGameState {
    void OnStateEnter(GameController& game) const override;
    void OnMessage(GameController& game, const GameStateMessage& message) const override;
};

struct GameSpawnNPC : IGameState {
    void OnStateEnter(GameController& game) const override;
    void OnMessage(GameController& game, const GameStateMessage& message) const override;
};

struct GameSpawnMonsters : IGameState {
    void OnStateEnter(GameController& game) const override;
    void OnMessage(GameController& game, const GameStateMessage& message) const override;
};

// Lets the traps hit whatever has appeared on them.
struct GameSpawnsDone : IGameState {
    void OnStateEnter(GameController& game) const override;
    void OnStateUpdate(GameController& game) const override;
    static void GoToNextState(GameController& game);
};

// ---- The start of a round and the monsters' turn

struct GameStateStartRound : IGameState {
    void OnStateEnter(GameController& game) const override;
    void OnStateUpdate(GameController& game) const override;
};

// Stone and ice each take a pause to wear off, and then come back here.
struct GameStateUpdateCharacterStatus : IGameState {
    void OnStateEnter(GameController& game) const override;
};

struct GameStateUnpetrify : IGameState {
    void OnStateEnter(GameController& game) const override;
    void OnStateUpdate(GameController& game) const override;
};

struct GameStateUnfreeze : IGameState {
    void OnStateEnter(GameController& game) const override;
    void OnStateUpdate(GameController& game) const override;
};

struct GameStatePrepareMonsterTurn : IGameState {
    void OnStateEnter(GameController& game) const override;
    void OnStateUpdate(GameController& game) const override;
};

struct GameStateMonsterCheckBombMode : IGameState {
    void OnStateEnter(GameController& game) const override;
    void OnStateUpdate(GameController& game) const override;
};

struct GameStateMonsterAttacking : IGameState {
    void OnStateEnter(GameController& game) const override;
    void OnStateUpdate(GameController& game) const override;
};

struct GameStateMonsterMoving : IGameState {
    void OnStateEnter(GameController& game) const override;
    void OnStateUpdate(GameController& game) const override;
    static bool IsReadyForNextState(const GameController& game);
};

struct GameStateMonsterCasting : IGameState {
    void OnStateEnter(GameController& game) const override;
    void OnStateUpdate(GameController& game) const override;
    void OnMessage(GameController& game, const GameStateMessage& message) const override;
};

struct GameStateMonsterEndingTurn : IGameState {
    void OnStateEnter(GameController& game) const override;
    void OnStateUpdate(GameController& game) const override;
};

// ---- The hero's turn and the end of the round

// Decides what becomes of the turn, and never waits.
struct GameStateIdle : IGameState {
    void OnStateEnter(GameController& game) const override;
    void OnMessage(GameController& game, const GameStateMessage& message) const override;
};

struct GameStateTurnLost : IGameState {
    void OnStateEnter(GameController& game) const override;
    void OnStateUpdate(GameController& game) const override;
};

struct GameStateHeroPetrified : GameStateTurnLost {};
struct GameStateHeroFrozen : GameStateTurnLost {};

// Waits for the player's tap.
struct GameStateRotating : IGameState {
    void OnStateEnter(GameController& game) const override;
    void OnStateExit(GameController& game) const override;
    void OnMessage(GameController& game, const GameStateMessage& message) const override;
};

struct GameStateNextRotation : IGameState {
    void OnStateEnter(GameController& game) const override;
};

struct GameStateWeaponAnimation : IGameState {
    void OnStateEnter(GameController& game) const override;
    void OnStateUpdate(GameController& game) const override;
    void OnStateExit(GameController& game) const override;
};

struct GameStateCollectLoot : IGameState {
    void OnStateEnter(GameController& game) const override;
    void OnStateUpdate(GameController& game) const override;
};

// The traps act before the hero's blow.
struct GameStateHandleMapObjects : IGameState {
    void OnStateEnter(GameController& game) const override;
    void OnStateUpdate(GameController& game) const override;
};

struct GameStateHeroAttacking : IGameState {
    void OnStateEnter(GameController& game) const override;
    void OnStateUpdate(GameController& game) const override;
    void OnStateExit(GameController& game) const override;
};

// Applies the world's own rule, where it has one.
struct GameStatePreEndRound : IGameState {
    void OnStateEnter(GameController& game) const override;
    void OnStateUpdate(GameController& game) const override;
};

struct GameStateEndRound : IGameState {
    void OnStateEnter(GameController& game) const override;
};

struct GameEndRoundTutorial : IGameState {
    void OnStateEnter(GameController& game) const override;
    void OnMessage(GameController& game, const GameStateMessage& message) const override;
    static void GoToNextState(GameController& game);
};

// ---- Quests, death and the end

struct GameStateMainQuestCompleted : IGameState {
    void OnStateEnter(GameController& game) const override;

    // Goes to this state, and says so, when the main quests are done and have not been celebrated yet.
    static bool MaybeChangeState(GameController& game);
};

struct GameStateMainQuestAnim : IGameState {
    void OnStateEnter(GameController& game) const override;
    void OnStateUpdate(GameController& game) const override;
};

struct GameStateStartBonusRound : IGameState {
    void OnStateEnter(GameController& game) const override;
};

struct GameStateEnd : IGameState {
    void OnStateEnter(GameController& game) const override;

    // Goes to this state, and says so, when the level has ended.
    static bool MaybeChangeState(GameController& game);
};

struct GameStateHeroDead : IGameState {
    void OnStateEnter(GameController& game) const override;
    void OnMessage(GameController& game, const GameStateMessage& message) const override;
};

struct GameStateHeroRevive : IGameState {
    void OnStateEnter(GameController& game) const override;
    void OnStateUpdate(GameController& game) const override;
};

struct GameStateOutro : IGameState {
    void OnStateEnter(GameController& game) const override;
    void OnStateUpdate(GameController& game) const override;
};

// Closes the level. Only a new intro leads out of it.
struct GameStateEnded : IGameState {
    void OnStateEnter(GameController& game) const override;
};

}  // namespace pelrook
