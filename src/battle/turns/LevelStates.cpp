/*
 * Takes the level through its opening, its quest celebration and its end. On entry a state starts
 * an action, then an update polls for its end or a message announces it; where nothing was
 * started, entry itself moves on. The opening spawns map objects, NPCs and monsters in that order,
 * and later rounds come back to the same chain. A dead hero goes to the continue offer, which
 * leads to a revival or to the outro.
 */
#include "battle/GameController.h"
#include "battle/GameOverContinueManager.h"
#include "battle/GameState.h"
#include "battle/monsters/WaveController.h"
#include "battle/turns/GameStateMessage.h"
#include "battle/turns/TurnStates.h"
#include "common/utils/RoutineExtensions.h"
#include "engine/core/Log.h"
#include "player/Player.h"
#include "player/account/PlayerTutorialManager.h"

namespace pelrook {

void GameStateIntro::OnStateEnter(GameController& game) const {
    game.StartIntroGameFlow();
}

void GameStateIntro::OnStateUpdate(GameController& game) const {
    if (game.IsIntroGameFlowFinished()) game.FSM().GoToState<GameStateIntroTutorial>();
}

void GameStateIntroTutorial::OnStateEnter(GameController& game) const {
    const PlayerTutorialManager& tutorials = game.GetPlayer().TutorialManager();
    const TutorialType type = tutorials.GetInGameTutorialType(*game.Level());

    // The quests are explained later, at the end of a round.
    if (type == TutorialType::None || type == TutorialType::InGameQuests || tutorials.IsTutorialCompleted(type)) {
        game.FSM().GoToState<GameSpawnMapObjects>();
    } else {
        game.ShowTutorial(type);
    }
}

void GameStateIntroTutorial::OnMessage(GameController& game, const GameStateMessage& message) const {
    if (message.Is<TutorialEnded>()) game.FSM().GoToState<GameSpawnMapObjects>();
}

void GameSpawnMapObjects::OnStateEnter(GameController& game) const {
    // SpawnMapObjects() is called only when spawns are due. If either test fails there is no
    // message to wait for, so the state is left at once; otherwise only MapObjectSpawnedMessage
    // leads on. The NPC and monster states below work alike.
    if (!game.MustSpawnMapObjects() || !game.SpawnMapObjects()) game.FSM().GoToState<GameSpawnNPC>();
}

void GameSpawnMapObjects::OnMessage(GameController& game, const GameStateMessage& message) const {
    if (message.Is<MapObjectSpawnedMessage>()) game.FSM().GoToState<GameSpawnNPC>();
}

void GameSpawnNPC::OnStateEnter(GameController& game) const {
    if (!game.MustSpawnMoreNPC() || !game.SpawnNPC()) game.FSM().GoToState<GameSpawnMonsters>();
}

void GameSpawnNPC::OnMessage(GameController& game, const GameStateMessage& message) const {
    if (message.Is<NPCSpawnedMessage>()) game.FSM().GoToState<GameSpawnMonsters>();
}

void GameSpawnMonsters::OnStateEnter(GameController& game) const {
    if (!game.Waves().MustSpawnMoreMonsters() || !game.Waves().SpawnMonsters()) game.FSM().GoToState<GameSpawnsDone>();
}

void GameSpawnMonsters::OnMessage(GameController& game, const GameStateMessage& message) const {
    if (message.Is<MonsterSpawnedMessage>()) game.FSM().GoToState<GameSpawnsDone>();
}

void GameSpawnsDone::OnStateEnter(GameController& game) const {
    // After a trap collision the state stays for the pause in OnStateUpdate(); without one it is
    // left straight away.
    if (!game.CheckTrapCollision()) GoToNextState(game);
}

void GameSpawnsDone::OnStateUpdate(GameController& game) const {
    if (game.FSM().TimeInState > 0.5f) GoToNextState(game);
}

void GameSpawnsDone::GoToNextState(GameController& game) {
    // The opening spawns run with a count of 0, so the first round still has to be started. With
    // another count the round is already under way, and the hero's turn comes next.
    if (game.State().TotalRoundCount == 0) {
        game.FSM().GoToState<GameStateStartRound>();
    } else {
        game.FSM().GoToState<GameStateIdle>();
    }
}

bool GameStateMainQuestCompleted::MaybeChangeState(GameController& game) {
    // The second test keeps the celebration from starting again while the quests stay completed.
    // True tells the caller that a transition was made, so it must not ask for another.
    if (!game.State().AreMainQuestsCompleted() || game.IsMainQuestCompletedFlowSeen()) return false;
    game.FSM().GoToState<GameStateMainQuestCompleted>();
    return true;
}

void GameStateMainQuestCompleted::OnStateEnter(GameController& game) const {
    // Death is tested first, then the end of the level; only a living hero in an unfinished level
    // gets the animation and the bonus round. When MaybeChangeState() returns true it has already
    // asked for GameStateEnd.
    if (game.IsHeroDead()) {
        game.OnHeroDead();
        game.FSM().GoToState<GameStateHeroDead>();
    } else if (!GameStateEnd::MaybeChangeState(game)) {
        game.FSM().GoToState<GameStateMainQuestAnim>();
    }
}

void GameStateMainQuestAnim::OnStateEnter(GameController& game) const {
    game.StartMainQuestCompletedFlow();
}

void GameStateMainQuestAnim::OnStateUpdate(GameController& game) const {
    if (game.IsMainQuestCompletedFlowFinished()) game.FSM().GoToState<GameStateStartBonusRound>();
}

void GameStateStartBonusRound::OnStateEnter(GameController& game) const {
    game.StartBonusRound();
    game.FSM().GoToState<GameStateIdle>();
}

bool GameStateEnd::MaybeChangeState(GameController& game) {
    if (!game.State().IsLevelEnded()) return false;
    game.FSM().GoToState<GameStateEnd>();
    return true;
}

void GameStateEnd::OnStateEnter(GameController& game) const {
    // Death outranks a finished level: OnLevelFinished() is not called on this path.
    // GameStateHeroRevive checks for the end again, so a revived hero can still come back here and
    // finish.
    if (game.IsHeroDead()) {
        game.OnHeroDead();
        return game.FSM().GoToState<GameStateHeroDead>();
    }
    if (game.State().IsLevelEnded()) {
        game.LiftAllHeroStatuses();
        game.OnLevelFinished();
    } else {
        Log::Warning("Hero is supposed to be dead, if the game has ended and monster are still on the map");
    }
    game.FSM().GoToState<GameStateOutro>();
}

void GameStateHeroDead::OnStateEnter(GameController& game) const {
    if (!game.IsHeroDead()) {
        Log::Warning("GameStateHeroDead() Hero is supposed to be dead. We can't offer the continue...");
    } else if (game.GameOverManager().CanOfferContinue()) {
        // The return keeps this state open for the player's answer. Without it the outro would be
        // entered alongside the offer.
        RoutineExtensions::Execute(0.35f, {&game, &GameController::ShowGameOverContinue});
        return;
    }
    game.FSM().GoToState<GameStateOutro>();
}

void GameStateHeroDead::OnMessage(GameController& game, const GameStateMessage& message) const {
    if (message.Is<GameOverContinueAcceptedMessage>()) game.FSM().GoToState<GameStateHeroRevive>();
    if (message.Is<GameOverContinueDeclinedMessage>()) game.FSM().GoToState<GameStateOutro>();
}

void GameStateHeroRevive::OnStateEnter(GameController& game) const {
    game.ReviveHeroStart();
}

void GameStateHeroRevive::OnStateUpdate(GameController& game) const {
    if (game.FSM().TimeInState < 0.5f) return;
    // GameStateEnd sends a dead hero back to GameStateHeroDead, so the revival is completed before
    // the end of the level is checked.
    game.ReviveHeroEnd();
    if (!GameStateEnd::MaybeChangeState(game)) game.FSM().GoToState<GameStateIdle>();
}

void GameStateOutro::OnStateEnter(GameController& game) const {
    // Updates start polling before this delayed call has run, so IsEndGameFlowFinished() has to be
    // false until then.
    RoutineExtensions::Execute(0.3f, {&game, &GameController::StartEndGameFlow});
}

void GameStateOutro::OnStateUpdate(GameController& game) const {
    if (game.IsEndGameFlowFinished()) game.FSM().GoToState<GameStateEnded>();
}

void GameStateEnded::OnStateEnter(GameController& game) const {
    game.OnEndGame();
}

}  // namespace pelrook
