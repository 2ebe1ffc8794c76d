/*
 * Advances quests from healing, loot and owned cards. Healing is heard through the game events
 * handed to Listen, whereas the loot and ownership quests subscribe in their constructors and so
 * also hear changes made outside a fight. An ownership quest adds up no changes: it walks the
 * owned cards again at each level-up and leaves it to CountOnce to tell them apart by id.
 */
#include "player/quests/CollectionQuests.h"

#include "common/config/CSVFile.h"
#include "common/utils/InlineSprites.h"
#include "data/GameConfigs.h"
#include "player/Player.h"
#include "player/events/GameEvents.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/heroes/PlayerWeaponManager.h"
#include "player/rewards/Rewards.h"
#include "player/wallet/PlayerLootManager.h"

namespace pelrook {

std::string QuestCollectInGameHP::GetDescription() const {
    return "Heal for a total of " + SpecialObjective() + " HP during fights";
}

std::string QuestCollectInGameHP::GetHint1() const {
    return FormatSpecial("In fight healing") +
           ": Create combos for a chance of loot life item drop. Bigger the combo, the more HP it will heal you.";
}

void QuestCollectInGameHP::Listen(GameEvents& events, const Tracked* listener) {
    // A pickup without a reward, or with one that is not a RewardLife, is ignored. The item's full
    // HealingAmount is added, with no check here of how much HP was lacking.
    events.LootPickupEvent.Subscribe(listener, [this](const std::string&, const std::shared_ptr<Reward>& reward) {
        const auto* life = reward ? reward->As<RewardLife>() : nullptr;
        if (life) AddProgress(static_cast<float>(life->HealingAmount));
    });
}

QuestCollectInGameLoot::QuestCollectInGameLoot(QuestSetup setup, LootEvents& lootEvents) : Quest(std::move(setup)) {
    // A missing or unreadable flag means that the loot adds up over several fights.
    const bool isInOneFight = ParseTruthValue(_config.ParamStr2.value_or("")).value_or(false);
    lootEvents.LootUpdatedEvent.Subscribe(
        LifelongListener(), [this, isInOneFight](const LootProfile& loot, int delta, TransactionReason reason) {
            // Loot changes for other reasons too, such as a quest reward, and those must not count
            // as collected in a fight.
            if (reason != TransactionReason::inGameDrop || loot.LootId != LootId()) return;
            const auto haul = static_cast<float>(delta);
            // For a one-fight quest a haul counts whole or not at all. With an objective of 50,
            // hauls of 30 and 40 add nothing and one of 60 adds 60; without the flag, 30 and 40
            // make 70 and reach it.
            if (!isInOneFight || haul >= Objective()) AddProgress(haul);
        });
}

std::string QuestCollectInGameLoot::GetDescription() const {
    const LootConfig* loot = _player.Configs().Loots.Get(LootId());
    return fmt::format("Collect {} {} in fights", SpecialObjective(), FormatSpecial(loot ? loot->Title : ""));
}

std::string QuestCollectInGameLoot::GetHint1() const {
    const LootConfig* loot = _player.Configs().Loots.Get(LootId());
    std::string label = loot ? loot->Title : "Loot";
    const std::string picture = InlineSprites::GetLootInlineSprite(LootId());
    if (loot && !picture.empty()) label += "<size=115%>" + picture + "</size>";
    // A monster's coins are a purse that its hits share out, so combos bring them sooner but no more of them.
    if (LootId() == LootConfigs::LOOT_COIN)
        return FormatSpecial(label) + ": Monsters pay out their coins as you hit them, and the rest when defeated.";
    return FormatSpecial(label) +
           ": Attack and defeat monsters to collect their loot. Aim for big combo to increase the drop quality.";
}

// The first count takes in cards owned before the quest existed. It has to precede the
// subscription, which moves the function away.
void OwnershipQuest::Watch(std::function<void()> countCards) {
    countCards();
    _player.CardManager().Events.LevelUpEvent.Subscribe(LifelongListener(), std::move(countCards));
}

// The level is a minimum: with ParamInt1 at 5, a card at level 4 is passed over and one at level 5
// or 8 counts. The id goes along because the same card comes by again at every recount.
void OwnershipQuest::Count(const CardData& card) {
    if (card.Level() >= _config.ParamInt1) CountOnce(card.Card().Id);
}

QuestOwnHero::QuestOwnHero(QuestSetup setup) : OwnershipQuest(std::move(setup)) {
    // The list is fetched inside the function, so that heroes gained since the last count are seen
    // by the next one.
    Watch([this] {
        for (const HeroData* hero : _player.HeroManager().GetOwnedHeroes()) Count(*hero);
    });
}

std::string QuestOwnHero::GetDescription() const {
    return "Own a hero at level " + SpecialLevel() + " or more";
}

std::string QuestOwnHero::GetHint1() const {
    return FormatSpecial("Heroes") + ": New heroes or XP to upgrade them can be found in chests.";
}

QuestOwnWeapon::QuestOwnWeapon(QuestSetup setup) : OwnershipQuest(std::move(setup)) {
    Watch([this] {
        for (const WeaponData* weapon : _player.WeaponManager().GetOwnedWeapons()) Count(*weapon);
    });
}

std::string QuestOwnWeapon::GetDescription() const {
    return "Own " + SpecialObjective() + " weapons at level " + SpecialLevel() + " or more";
}

std::string QuestOwnWeapon::GetHint1() const {
    return FormatSpecial("Weapons") + ": New weapons or XP to upgrade them can be found in chests.";
}

}  // namespace pelrook
