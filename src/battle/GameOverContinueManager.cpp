/*
 * Runs a timed offer as a routine, and the running routine is itself the mark that the offer is
 * open. Accepting stops it and tells both the offer's listeners and the turn states; declining
 * does the same, and running out of time counts as declining. Payment is separate:
 * TryExpenseOffer() takes the price but leaves accepting to its caller.
 */
#include "battle/GameOverContinueManager.h"

#include "battle/turns/GameStateMessage.h"
#include "common/events/AppEvents.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "player/Player.h"
#include "player/events/GameEvents.h"
#include "player/wallet/PlayerLootManager.h"

namespace pelrook {

void GameOverContinueManager::Init(Player& player, GameEvents& gameEvents, const InterfaceRef<IContinuePopup>& popup) {
    _player = &player;
    _gameEvents = &gameEvents;
    AppEvents& appEvents = player.GetAppEvents();
    appEvents.InAppPurchaseDoneEvent.Subscribe(this, [popup](const std::shared_ptr<Reward>& reward, const auto&) {
        if (popup) popup->ShowPurchase(reward);
    });
    appEvents.FreeReviveTriggeredEvent.Subscribe(this, &GameOverContinueManager::OnFreeReviveTriggered);
    if (popup) popup->Init(*this);
}

void GameOverContinueManager::StartOffer() {
    if (IsOfferActive()) {
        Log::Warning("GameOverContinueManager can't start the timer twice!!");
        return;
    }
    _countdown = StartRoutine(CountdownCR());
}

Routine GameOverContinueManager::CountdownCR() {
    _timeElapsed = 0;
    // A pause freezes the elapsed time but keeps the routine alive, so the offer can still be
    // accepted or declined meanwhile.
    while (_isPaused || _timeElapsed < GameOverContinueDuration) {
        if (!_isPaused) _timeElapsed += Clock::DeltaTime();
        co_await NextFrame();
    }
    DeclineOffer();
}

void GameOverContinueManager::AcceptOffer(bool increaseContinueCount) {
    if (!IsOfferActive()) return;
    // Stopped before anything is raised, so a listener that answers again finds no active offer.
    _countdown.Stop();
    if (increaseContinueCount) ++_continueCount;
    OfferAcceptedEvent.Raise();
    _gameEvents->GameStateMessageEvent.Raise(GameOverContinueAcceptedMessage{});
}

void GameOverContinueManager::DeclineOffer() {
    if (!IsOfferActive()) return;
    _countdown.Stop();
    _gameEvents->GameStateMessageEvent.Raise(GameOverContinueDeclinedMessage{});
    OfferDeclinedEvent.Raise();
}

bool GameOverContinueManager::TryExpenseOffer() {
    const LootProfile price = GetContinuePrice();
    PlayerLootManager& wallet = _player->LootManager();
    // The offer is tested first, so the wallet is not touched once it has closed.
    return IsOfferActive() && wallet.TryExpense(price.LootId, price.Amount, TransactionReason::gameOverContinue);
}

LootProfile GameOverContinueManager::GetContinuePrice() const {
    // The price doubles with each counted continue: 30, 60, then 120.
    return {LootConfigs::LOOT_RUBY, GetContinuePriceAmount(_continueCount)};
}

}  // namespace pelrook
