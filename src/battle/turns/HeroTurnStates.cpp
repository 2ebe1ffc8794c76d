/*
 * The hero's half of a round, from Idle to the end of the round. Idle leads to Rotating, where a
 * tap stops the weapon's shape; NextRotation then gives another shape or moves on through the
 * weapon's flash, loot, traps and the attack to the end of the round. Several states pass straight
 * on from OnStateEnter when they have nothing to show, and otherwise wait in OnStateUpdate for a
 * fixed time. As a switch takes effect at once, code that follows a GoToState already runs in the
 * new state.
 */
#include "battle/GameController.h"
#include "battle/GameState.h"
#include "battle/turns/GameFlows.h"
#include "battle/turns/GameStateMessage.h"
#include "battle/turns/TurnStates.h"
#include "characters/Hero.h"
#include "characters/objects/MapObjectsManager.h"
#include "characters/weapons/WeaponShapes.h"
#include "engine/platform/Device.h"
#include "player/Player.h"
#include "player/account/PlayerSettingsManager.h"
#include "player/account/PlayerTutorialManager.h"

namespace pelrook {
namespace {

// Goes to the end or to the celebration of the main quests, and says so, when either is due.
bool MaybeLeavePlay(GameController& game) {
    if (!game.IsHeroDead())
        return GameStateEnd::MaybeChangeState(game) || GameStateMainQuestCompleted::MaybeChangeState(game);
    game.FSM().GoToState<GameStateEnd>();
    return true;
}

}  // namespace

void GameStateIdle::OnStateEnter(GameController& game) const {
    game.State().MaybeSetLevelCompleted();
    if (MaybeLeavePlay(game)) return;
    game.OnIdle();
    // Each of these returns at once, or the lines below would open the weapons menu and start a
    // rotation for a hero who cannot act. A hero both petrified and frozen is treated as
    // petrified.
    if (game.GetHero().IsPetrified()) return game.FSM().GoToState<GameStateHeroPetrified>();
    if (game.GetHero().IsFrozen()) return game.FSM().GoToState<GameStateHeroFrozen>();
    game.ShowWeaponsMenu();
    game.MaybeShowSkipButton();
    game.FSM().GoToState<GameStateRotating>();
}

void GameStateIdle::OnMessage(GameController& game, const GameStateMessage& message) const {
    if (message.Is<WeaponSelected>()) game.FSM().GoToState<GameStateRotating>();
}

void GameStateTurnLost::OnStateEnter(GameController&) const {
    ShowBanner("TURN LOST!");
}

void GameStateTurnLost::OnStateUpdate(GameController& game) const {
    // A lost turn goes to the end of the round directly, without loot, traps or an attack.
    if (game.FSM().TimeInState > 2) game.FSM().GoToState<GameStatePreEndRound>();
}

void GameStateRotating::OnStateEnter(GameController& game) const {
    game.Events().WeaponRotationStartedEvent.Raise();
    game.StartRotation();
    game.GetWeaponShapes().ShowShapeField();
}

void GameStateRotating::OnMessage(GameController& game, const GameStateMessage& message) const {
    // A tap and a second press of the weapon in hand do the same; other messages are ignored here.
    if (!message.Is<UserTapMessage>() && !message.Is<WeaponConfirmed>()) return;
    if (game.GetPlayer().SettingsManager().HapticFeedbackEnabled()) Device::Vibrate(Haptic::Selection);
    // Must come before the switch, because NextRotation reads the count inside that call. The
    // boost is used up by the tap, and the raised count is what can earn another shape.
    if (game.TryConsumeBoost(LootConfigs::LOOT_BOOST_DOUBLE_SHAPE)) ++game.State().WeaponRotationCount;
    game.FSM().GoToState<GameStateNextRotation>();
}

void GameStateRotating::OnStateExit(GameController& game) const {
    game.Events().WeaponRotationStoppedEvent.Raise();
    game.GetWeaponShapes().StopRotation();
    // Idle opened the menu and the skip button before entering this state. Closing them on exit
    // covers every way out of it, not just the tap.
    game.HideWeaponsMenu();
    game.HideSkipButton();
}

void GameStateNextRotation::OnStateEnter(GameController& game) const {
    // A state of passage: it leaves within its own entry on either path. A count above 0 brings
    // the next shape and another rotation, 0 or less ends the aiming.
    if (game.State().WeaponRotationCount <= 0) return game.FSM().GoToState<GameStateWeaponAnimation>();
    game.GetWeaponShapes().SwitchToNextShape();
    game.FSM().GoToState<GameStateRotating>();
}

void GameStateWeaponAnimation::OnStateEnter(GameController& game) const {
    game.GetWeaponShapes().Flash();
}

void GameStateWeaponAnimation::OnStateUpdate(GameController& game) const {
    if (game.FSM().TimeInState >= 0.4f) game.FSM().GoToState<GameStateCollectLoot>();
}

void GameStateWeaponAnimation::OnStateExit(GameController& game) const {
    // The shape stays visible through the flash and goes only when the state is left.
    game.HideWeaponShape();
}

void GameStateCollectLoot::OnStateEnter(GameController& game) const {
    // With nothing collected the state is skipped in the same frame. Otherwise the update below
    // holds it for half a second.
    if (!game.CollectLoot()) game.FSM().GoToState<GameStateHandleMapObjects>();
}

void GameStateCollectLoot::OnStateUpdate(GameController& game) const {
    if (game.FSM().TimeInState >= 0.5f) game.FSM().GoToState<GameStateHandleMapObjects>();
}

void GameStateHandleMapObjects::OnStateEnter(GameController& game) const {
    // Old traps are dealt with before the attack, and half a second is allowed only if HandleTraps
    // reports that it did something.
    if (!game.HandleTraps()) game.FSM().GoToState<GameStateHeroAttacking>();
}

void GameStateHandleMapObjects::OnStateUpdate(GameController& game) const {
    if (game.FSM().TimeInState >= 0.5f) game.FSM().GoToState<GameStateHeroAttacking>();
}

void GameStateHeroAttacking::OnStateEnter(GameController& game) const {
    game.StartHeroAttackPhase();
}

void GameStateHeroAttacking::OnStateUpdate(GameController& game) const {
    // Characters come first: the hero's attack is driven frame by frame until those targets are
    // done, and only then do the map objects get their turn.
    if (game.IsHeroDoneWithCharacterTargets()) {
        game.MapObjects().HandleMapObjects();
    } else {
        game.GetHero().HandleAttackState();
    }
    // Both conditions are needed. The objects are handled earlier in this same update, so work
    // that starts there keeps the state from ending too soon.
    if (game.IsHeroAttackPhaseOver() && !game.MapObjects().IsHandlingMapObjects())
        game.FSM().GoToState<GameStatePreEndRound>();
}

void GameStateHeroAttacking::OnStateExit(GameController& game) const {
    // Tied to the exit and not to the check above, so the phase is closed whichever way the state
    // is left.
    game.EndHeroAttackPhase();
}

void GameStatePreEndRound::OnStateEnter(GameController& game) const {
    // The step before the end of the round is only for a level with a special property that is
    // still being played. It then gets 0.7 seconds; in other cases the round ends at once.
    if (game.IsHeroDead() || game.State().IsLevelEnded() || !game.State().HasLevelSpecialProperty()) {
        game.FSM().GoToState<GameStateEndRound>();
    } else {
        game.PreEndRound();
    }
}

void GameStatePreEndRound::OnStateUpdate(GameController& game) const {
    if (game.FSM().TimeInState > 0.7f) game.FSM().GoToState<GameStateEndRound>();
}

void GameStateEndRound::OnStateEnter(GameController& game) const {
    // The round is closed before the tutorial state is entered, so the round count tested there is
    // read after EndRound has run.
    game.EndRound();
    game.FSM().GoToState<GameEndRoundTutorial>();
}

void GameEndRoundTutorial::OnStateEnter(GameController& game) const {
    if (game.GetPlayer().TutorialManager().CanShowInGameQuests(*game.Level(), game.State().TotalRoundCount)) {
        // The state now waits for TutorialEnded, and the choice of the next state is put off until
        // then.
        game.ShowTutorial(TutorialType::InGameQuests);
    } else {
        GoToNextState(game);
    }
}

void GameEndRoundTutorial::OnMessage(GameController& game, const GameStateMessage& message) const {
    if (message.Is<TutorialEnded>()) GoToNextState(game);
}

void GameEndRoundTutorial::GoToNextState(GameController& game) {
    // Checked again here because the hero may have died, or the quests been settled, since Idle
    // last looked. Only if play goes on does a new round start.
    if (!MaybeLeavePlay(game)) game.FSM().GoToState<GameStateStartRound>();
}

}  // namespace pelrook
