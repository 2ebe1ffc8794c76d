// Turns a tap on the board into the message that stops the attack area.
#pragma once

#include "engine/scene/Component.h"

namespace pelrook {

class GameController;

class GameInputController : public Component {
public:
    void Init(GameController& controller);

    // Whether a tap at the pointer belongs to the interface and not to the board.
    static bool IsPointerOverUIObject();

protected:
    void OnUpdate() override;

private:
    Ref<GameController> _gameController;
    bool _paused = false;
};

}  // namespace pelrook
