// What heroes and weapons have in common: a card that levels up by collecting more of itself.
#pragma once

#include "data/CardUpgradeConfigs.h"
#include "engine/core/Ref.h"
#include "player/profile/PlayerProfile.h"

namespace pelrook {

// A live view: it always shows the card as it is now.
class CardData : public Tracked {
public:
    int Level() const { return _card->Level; }
    int XP() const { return _card->XP; }
    bool IsNew() const { return _card->IsNew; }
    bool Unlocked() const { return _card->IsUnlocked; }
    const CardProfile& Card() const { return *_card; }

    // Cards and coins for the next level; both are 0 at the last.
    int XPNeeded() const { return _upgrades.GetXPNeeded(_rarity, Level()); }
    int GetLevelUpPriceAmount() const { return _upgrades.GetLevelUpPriceAmount(Level(), _rarity); }

    bool XPObjectiveReached() const { return XP() >= XPNeeded(); }
    float NextLevelObjective01() const;

    // "3/4", or "3/max" at the last level.
    std::string NextLevelProgressString() const;

    bool HasReachMaxLevel() const { return _upgrades.IsMaxed(Level(), _rarity); }
    bool IsMaxed() const { return HasReachMaxLevel(); }

    // None stands for any.
    bool HasRarity(Rarity wanted) const { return wanted == Rarity::None || wanted == _rarity; }

protected:
    CardData(std::shared_ptr<CardProfile> card, Rarity rarity, const CardUpgradeConfigs& upgrades)
        : _card(std::move(card)), _rarity(rarity), _upgrades(upgrades) {}

private:
    std::shared_ptr<CardProfile> _card;
    Rarity _rarity;
    const CardUpgradeConfigs& _upgrades;
};

}  // namespace pelrook
