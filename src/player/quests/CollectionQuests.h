// The kinds of quest that are about gathering and owning things.
#pragma once

#include "player/quests/Quest.h"

namespace pelrook {

class CardData;
struct LootEvents;

class QuestCollectInGameHP : public Quest {
public:
    explicit QuestCollectInGameHP(QuestSetup setup) : Quest(std::move(setup)) {}

    std::string GetDescription() const override;
    std::string GetHint1() const override;

private:
    void Listen(GameEvents& events, const Tracked* listener) override;
};

// Listens to the wallet, which is credited once for each loot at the end of a fight.
class QuestCollectInGameLoot : public Quest {
public:
    QuestCollectInGameLoot(QuestSetup setup, LootEvents& lootEvents);

    std::string GetDescription() const override;
    std::string GetHint1() const override;

private:
    std::string LootId() const { return _config.ParamStr1.value_or(""); }
};

// Counts the cards that have reached the row's level, when it is built and after every level-up.
class OwnershipQuest : public Quest {
public:
    std::string GetIconName() const override { return "Quest/" + Id(); }

protected:
    explicit OwnershipQuest(QuestSetup setup) : Quest(std::move(setup)) {}

    void Watch(std::function<void()> countCards);
    void Count(const CardData& card);
    std::string SpecialLevel() const { return FormatSpecial(std::to_string(_config.ParamInt1)); }
};

class QuestOwnHero : public OwnershipQuest {
public:
    explicit QuestOwnHero(QuestSetup setup);

    std::string GetDescription() const override;
    std::string GetHint1() const override;
};

class QuestOwnWeapon : public OwnershipQuest {
public:
    explicit QuestOwnWeapon(QuestSetup setup);

    std::string GetDescription() const override;
    std::string GetHint1() const override;
};

}  // namespace pelrook
