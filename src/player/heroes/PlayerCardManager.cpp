/*
 * Keeps the saved records of the cards and changes them as cards are gathered, seen and upgraded.
 * GetCard adds a missing record to the saved list, so even asking about a card can create it.
 * Upgrading takes two steps: CanUpgrade tells whether the card, its XP and the coins allow it, and
 * SpendXPOnLevel then trades the XP without looking at the coins.
 */
#include "player/heroes/PlayerCardManager.h"

#include "engine/core/Log.h"
#include "player/Player.h"
#include "player/heroes/CardData.h"
#include "player/wallet/PlayerLootManager.h"

namespace pelrook {

std::shared_ptr<CardProfile> PlayerCardManager::GetCard(const std::string& cardId) {
    if (cardId.empty()) return nullptr;
    const auto card = FindRecord(_profiles.Cards, cardId);
    return card ? card : _profiles.Cards.emplace_back(CreateNewProfile(cardId));
}

std::shared_ptr<CardProfile> PlayerCardManager::CreateNewProfile(const std::string& cardId) {
    return std::make_shared<CardProfile>(CardProfile{.Id = cardId, .Level = 1, .IsNew = true});
}

// Only the XP is wound back, from 5 to 3 for a gain of 2. The level is today's, so the copy is
// right only if no level-up came in between.
std::shared_ptr<CardProfile> PlayerCardManager::CreatePreviousProfile(const CardData& card, int xpAmountDelta) {
    return std::make_shared<CardProfile>(
        CardProfile{.Id = card.Card().Id, .Level = card.Level(), .XP = card.XP() - xpAmountDelta, .IsUnlocked = true});
}

void PlayerCardManager::AddXP(const std::string& cardId, int xpAmount) {
    const auto card = GetCard(cardId);
    if (!card) return;
    // Must come before the increase, because UnlockCard turns away a card that already has XP.
    if (!card->IsUnlocked) UnlockCard(cardId);
    Increase(card->XP, xpAmount);
    Events.CardXPCollectedEvent.Raise(cardId);
}

void PlayerCardManager::UnlockCard(const std::string& cardId) {
    const auto card = GetCard(cardId);
    if (!card) return;
    if (card->XP > 0) return Log::Warning("Card was already unlocked... {}", cardId);
    card->IsUnlocked = true;
    Events.CardUnlockedEvent.Raise(cardId);
}

// The XP event is raised while the card still counts as new; the mark comes off afterwards. The id
// must not be empty, as the record is used unchecked.
void PlayerCardManager::GrantStartingCard(const std::string& cardId) {
    AddXP(cardId, 1);
    GetCard(cardId)->IsNew = false;
}

void PlayerCardManager::SetHasSeen(const std::string& cardId) {
    if (const auto card = GetCard(cardId)) card->IsNew = false;
    Events.NewCardSeenEvent.Raise(cardId);
}

int PlayerCardManager::GetUpgradeBadgeLevelAck(const std::string& cardId) {
    const auto card = GetCard(cardId);
    return card ? card->UpgradeBadgeLevelAck : 0;
}

void PlayerCardManager::OnUpgradeBadgeLevelAck(const std::string& cardId) {
    const auto card = GetCard(cardId);
    if (!card) return;
    card->UpgradeBadgeLevelAck = card->Level;
    Events.CardUpgradeBadgeAckEvent.Raise();
}

void PlayerCardManager::ResetUpgradeBadgeLevelAck(const std::string& cardId) {
    if (const auto card = GetCard(cardId)) card->UpgradeBadgeLevelAck = 0;
}

// At the last level the XP objective counts as reached, so the test for the maximum is what stops
// the card there.
bool PlayerCardManager::CanUpgrade(const CardData& card) const {
    return card.Unlocked() && !card.HasReachMaxLevel() && card.XPObjectiveReached() &&
           _player.LootManager().CanAfford(LootConfigs::LOOT_COIN, card.GetLevelUpPriceAmount());
}

// Acknowledged at level 3, the badge stays hidden at 3 and can return at 4.
bool PlayerCardManager::ShowsUpgradeBadge(const CardData& card) const {
    return CanUpgrade(card) && card.Card().UpgradeBadgeLevelAck < card.Level();
}

void PlayerCardManager::SpendXPOnLevel(const CardData& card) {
    CardProfile& saved = *GetCard(card.Card().Id);
    // Read before the level rises: the card is a live view and would then give the need of the
    // next level.
    const int needed = card.XPNeeded();
    if (needed <= 0) {
        Log::Warning(
            "Don't let the player level up a card if the XP needed is 0. Card is unknown or maxed. weaponId = {}",
            saved.Id);
    } else if (saved.XP < needed) {
        Log::Warning("Don't let the player level up a card if the XP amount can't be expensed: {}", saved.Id);
    } else {
        ++saved.Level;
        // XP beyond the need carries over: 7 with 5 needed leaves 2.
        saved.XP -= needed;
    }
}

}  // namespace pelrook
