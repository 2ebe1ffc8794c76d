// The saved cards of heroes and weapons, and the rules of upgrading that the two share.
#pragma once

#include "engine/core/Event.h"
#include "player/profile/PlayerProfile.h"

namespace pelrook {

class CardData;
class Player;

// The text is the card's id.
struct CardEvents {
    // Also raised after a level-up that was refused.
    Event<const std::string&> LevelUpEvent;
    Event<const std::string&> CardUnlockedEvent;
    Event<const std::string&> CardXPCollectedEvent;
    Event<const std::string&> NewCardSeenEvent;
    Event<> CardUpgradeBadgeAckEvent;
};

class PlayerCardManager : public Tracked {
public:
    CardEvents Events;

    PlayerCardManager(Player& player, CardProfiles& profiles) : _player(player), _profiles(profiles) {}

    // Makes the card if it is missing; null only for an empty id.
    std::shared_ptr<CardProfile> GetCard(const std::string& cardId);

    // A locked card at level 1, which is not saved.
    static std::shared_ptr<CardProfile> CreateNewProfile(const std::string& cardId);

    // An unsaved copy of the card as it was before it gained this much.
    static std::shared_ptr<CardProfile> CreatePreviousProfile(const CardData& card, int xpAmountDelta);

    // The first XP unlocks the card.
    void AddXP(const std::string& cardId, int xpAmount);
    void UnlockCard(const std::string& cardId);

    // Unlocks a card that every player begins with, without presenting it as new.
    void GrantStartingCard(const std::string& cardId);
    void SetHasSeen(const std::string& cardId);

    int GetUpgradeBadgeLevelAck(const std::string& cardId);
    bool IsUpgradeBadgeAck(const std::string& cardId, int level) { return GetUpgradeBadgeLevelAck(cardId) >= level; }
    void OnUpgradeBadgeLevelAck(const std::string& cardId);
    void ResetUpgradeBadgeLevelAck(const std::string& cardId);

    // The player has the card, its XP and the coins.
    bool CanUpgrade(const CardData& card) const;
    bool ShowsUpgradeBadge(const CardData& card) const;

    // Trades XP for one level, or warns. The coins are the caller's to take.
    void SpendXPOnLevel(const CardData& card);

private:
    Player& _player;
    CardProfiles& _profiles;
};

}  // namespace pelrook
