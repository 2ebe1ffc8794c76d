/*
 * Passes each new press of the pointer to the controller as a tap, unless the game is paused or
 * the press belongs to the interface.
 */
#include "battle/GameInputController.h"

#include "battle/GameController.h"
#include "engine/ui/Control.h"
#include "player/events/GameEvents.h"

namespace pelrook {

void GameInputController::Init(GameController& controller) {
    _gameController = controller;
    controller.Events().GamePausedEvent.Subscribe(this, [this] { _paused = true; });
    controller.Events().GameResumedEvent.Subscribe(this, [this] { _paused = false; });
}

void GameInputController::OnUpdate() {
    if (Input::PointerWentDown() && !_paused && !IsPointerOverUIObject()) _gameController->OnTouch();
}

bool GameInputController::IsPointerOverUIObject() {
    const std::vector<Ref<Graphic>> hits = RayCast(Input::PointerPosition());
    for (const Ref<Graphic>& hit : hits) {
        // The special power button decides alone, whatever else was hit: while it cannot be used,
        // a tap on it goes to the board.
        if (hit->GetNode().Tag != BattleTags::SpecialPowerButton) continue;
        if (const Ref<Control> button = hit->GetNode().Get<Control>()) return button->IsInteractable();
    }
    // A lone hit on the touch zone, or no hit, is a tap on the board; two or more hits belong to
    // the interface.
    return hits.size() == 1 ? hits.front()->GetNode().Tag != BattleTags::TouchZone : !hits.empty();
}

}  // namespace pelrook
