// The state machine that orders a level's play. The states, and the order itself, are in TurnStates.h.
#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace pelrook {

class GameController;
struct GameStateMessage;

// A state is shared by all levels, so it keeps no data: it acts through the controller.
class IGameState {
public:
    virtual ~IGameState() = default;

    virtual void OnStateEnter(GameController&) const {}
    virtual void OnStateUpdate(GameController&) const {}
    virtual void OnStateExit(GameController&) const {}
    virtual void OnMessage(GameController&, const GameStateMessage&) const {}

    template <class State>
    static const IGameState& Instance() {
        static const State instance{};
        return instance;
    }
};

class GameStateMachine : public Tracked {
public:
    // Seconds since the current state was entered.
    float TimeInState = 0;

    explicit GameStateMachine(GameController& controller);

    void OnReady();
    void Update();

    // The switch is immediate: the caller's next line runs with the new state entered, and perhaps left again.
    void GoToState(const IGameState& next);

    template <class State>
    void GoToState() {
        GoToState(IGameState::Instance<State>());
    }

    // Null, and "", before OnReady.
    const IGameState* CurrentState() const { return _currentState; }
    std::string CurrentStateName() const;

    template <class State>
    bool IsIn() const {
        return _currentState == &IGameState::Instance<State>();
    }

private:
    void OnGameStateMessage(const GameStateMessage& message);

    GameController& _gameController;
    const IGameState* _currentState = nullptr;
};

}  // namespace pelrook
