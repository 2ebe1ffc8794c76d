// The one place where quests are built, and where a new quest's objective, monster and weapon are drawn.
#pragma once

#include "player/quests/Quest.h"

namespace pelrook {

struct LootEvents;

// Stands in for a quest that cannot be built: it shows nothing and never moves.
class NoQuest : public Quest {
public:
    NoQuest(Player& player, std::shared_ptr<QuestProfile> profile);

    std::string GetDescription() const override { return {}; }
    std::string GetHint1() const override { return {}; }
    std::string GetIconName() const override { return {}; }
};

class QuestFactory : public Tracked {
public:
    explicit QuestFactory(Player& player) : _player(player) {}

    // Never null. The quest changes the profile in place, and may do so at once. A loot quest needs the wallet's hub.
    std::shared_ptr<Quest> Create(QuestEvents& hub, const std::shared_ptr<QuestProfile>& profile,
                                  const QuestConfig& config, LootEvents* lootEvents) const;

    // Null when the player has no weapon that the row could be done with.
    std::shared_ptr<QuestProfile> GenerateProfile(const QuestConfig& config) const;

private:
    void GenerateKill(const QuestConfig& config, QuestProfile& profile) const;
    std::string PickOwnedWeaponId() const;
    std::string PickStunningWeaponId() const;

    Player& _player;
};

}  // namespace pelrook
