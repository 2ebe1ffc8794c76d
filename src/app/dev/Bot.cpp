/*
 * Plays from the home screen by itself. Init starts a routine that calls Think again and again: it
 * first waits for the home panel and presses play, then searches the scenes for the battle's
 * controller.
 */
#include "app/dev/Bot.h"

#include "battle/GameController.h"
#include "engine/scene/Scenes.h"
#include "ui/framework/UIMenuStack.h"
#include "ui/meta/home/UIHomePanel.h"

namespace pelrook {

PELROOK_COMPONENT(Bot);

void Bot::Init() {
    _state = AIState::FindMenu;
    // Without this, a second Init would leave two routines thinking side by side.
    _running.Stop();
    _running = StartRoutine(RunCR());
}

// Searching is slow; the other states would act every frame.
Routine Bot::RunCR() {
    while (true) {
        Think();
        if (_state == AIState::FindMenu || _state == AIState::InitGame) {
            co_await Seconds(SearchSeconds);
        } else {
            co_await NextFrame();
        }
    }
}

void Bot::Think() {
    switch (_state) {
        case AIState::FindMenu:
            // The panel must be on top of the menu stack. While another menu covers it, the bot
            // waits and looks again after SearchSeconds.
            if (const Ref<UIHomePanel> home = UIHomePanel::Instance(); home && UIMenuStack::Instance().Peek() == home) {
                home->Play();
                _state = AIState::InitGame;
            }
            break;
        case AIState::InitGame:
            if (!_gameController) _gameController = Scenes::FindComponent<GameController>();
            break;
        case AIState::Home:
        case AIState::Idle: break;
    }
}

}  // namespace pelrook
