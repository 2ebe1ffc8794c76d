// A developer's start of an auto-playing bot: it waits for the home screen, presses its Play and then only finds the
// level's controller. Nothing in the game starts it.
#pragma once

#include "engine/core/Enum.h"
#include "engine/scene/Node.h"

namespace pelrook {

class GameController;

PELROOK_ENUM(AIState, FindMenu, Home, Idle, InitGame);

class Bot : public Component {
public:
    static constexpr float SearchSeconds = 0.1f;

    void Init();

    AIState State() const { return _state; }
    Ref<GameController> FoundController() const { return _gameController; }

private:
    Routine RunCR();
    void Think();

    AIState _state = AIState::FindMenu;
    Ref<GameController> _gameController;
    RoutineHandle _running;
};

}  // namespace pelrook
