/*
 * Keeps the current turn state and forwards frames and messages to it. States are compared by
 * address, which works because Instance returns one object per type.
 */
#include "battle/turns/GameStateMachine.h"

#include "battle/GameController.h"
#include "battle/turns/TurnStates.h"
#include "engine/core/Clock.h"
#include "engine/core/Strings.h"
#include "player/events/GameEvents.h"

namespace pelrook {

GameStateMachine::GameStateMachine(GameController& controller) : _gameController(controller) {
    controller.Events().GameStateMessageEvent.Subscribe(this, &GameStateMachine::OnGameStateMessage);
}

void GameStateMachine::OnReady() {
    GoToState<GameStateIntro>();
}

void GameStateMachine::Update() {
    // Time is added first, so a state's update sees the current frame included.
    TimeInState += Clock::DeltaTime();
    if (_currentState) _currentState->OnStateUpdate(_gameController);
}

void GameStateMachine::GoToState(const IGameState& next) {
    // Going to the current state does nothing: it is not entered again and its time runs on.
    if (&next == _currentState) return;
    if (IsIn<GameStateEnded>() && &next != &IGameState::Instance<GameStateIntro>()) return;
    if (_currentState) {
        _currentState->OnStateExit(_gameController);
        _gameController.Events().GameStateEndedEvent.Raise();
    }
    // Set before OnStateEnter, which may itself call GoToState. Set afterwards, it would overwrite
    // the state chosen by that inner call.
    _currentState = &next;
    TimeInState = 0;
    next.OnStateEnter(_gameController);
}

std::string GameStateMachine::CurrentStateName() const {
    return _currentState ? TypeName(typeid(*_currentState)) : "";
}

void GameStateMachine::OnGameStateMessage(const GameStateMessage& message) {
    if (_currentState) _currentState->OnMessage(_gameController, message);
}

}  // namespace pelrook
