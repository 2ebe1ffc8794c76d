// The offer to fight on after the hero has fallen: its countdown, its price and its two outcomes.
#pragma once

#include "battle/BattleScreens.h"
#include "data/LootConfigs.h"
#include "engine/core/Event.h"
#include "engine/scene/InterfaceRef.h"

namespace pelrook {

// Outside an offer, accepting, declining and paying do nothing, so a late press or a second video cannot revive twice.
class Player;

class GameOverContinueManager : public Component {
public:
    static constexpr float GameOverContinueDuration = 10;
    static constexpr int ContinueCountMax = 3;

    Event<> OfferAcceptedEvent;
    Event<> OfferDeclinedEvent;

    // Hands itself to the popup, if there is one.
    // The player pays for a continue, and the application's purchases and free revives reach the offer through it.
    void Init(Player& player, GameEvents& gameEvents, const InterfaceRef<IContinuePopup>& popup);

    void StartOffer();
    bool IsOfferActive() const { return _countdown.IsRunning(); }
    void PauseTimer() { _isPaused = true; }
    void ResumeTimer() { _isPaused = false; }
    float GetElapsedTime() const { return _timeElapsed; }

    // The free first revive is the one that is not counted.
    void AcceptOffer(bool increaseContinueCount);
    void DeclineOffer();

    // Takes the price from the wallet; the offer stays open either way.
    bool TryExpenseOffer();

    int ContinueCount() const { return _continueCount; }
    bool CanOfferContinue() const { return _continueCount < ContinueCountMax; }
    LootProfile GetContinuePrice() const;
    static int GetContinuePriceAmount(int continueCount) { return 30 << continueCount; }

private:
    Routine CountdownCR();
    void OnFreeReviveTriggered() { AcceptOffer(true); }

    Player* _player = nullptr;
    GameEvents* _gameEvents = nullptr;
    RoutineHandle _countdown;
    bool _isPaused = false;
    float _timeElapsed = 0;
    int _continueCount = 0;
};

}  // namespace pelrook
