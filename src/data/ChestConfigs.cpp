/*
 * Defines the chests and writes what they hold into the reward table. The two sides are tied
 * together only by reward ids: AddWorldChests lists the ids of a chest's slots, and
 * AddWorldContents creates rewards under the same ids, both spelling them through SlotId. The
 * number of slots must therefore agree on both sides. Chests that borrow contents name another
 * chest instead and bring no rewards of their own. A sheet loaded later goes through LoadLine and
 * can only change types.
 */
#include "data/ChestConfigs.h"

#include "common/config/CSVFile.h"
#include "common/utils/StringUtils.h"
#include "data/LootConfigs.h"
#include "data/RewardConfigs.h"

namespace pelrook {
namespace {

// These ids are used twice, in a chest's RewardIds and in the reward table, and must be the same
// in both places.
constexpr const char* DailyQuestRewardId = "rewardchestDailyQuest";
constexpr const char* AdsRewardId = "rewardChestAds";
constexpr const char* FirstMediumHeroRewardId = "rewardFirstChestMedium15";

// One thing in a chest, in one of several equally likely amounts.
struct Slot {
    RewardType Type;
    const char* TypeId;
    std::vector<int> Amounts;
    // Copied to the Percentage of each amount in the slot. It is separate from the weight that
    // AddSlot takes.
    float Chance = 1;
};

Slot Loot(const char* lootId, std::vector<int> amounts) {
    return {RewardType::loot, lootId, std::move(amounts)};
}

Slot Coins(std::vector<int> amounts) {
    return Loot(LootConfigs::LOOT_COIN, std::move(amounts));
}

Slot Cards(RewardType type, std::vector<int> amounts, float chance = 1) {
    return {type, "", std::move(amounts), chance};
}

// SmallSlots(50, 1) gives 50, 75 or 100 coins, and 1 or 2 new weapon cards with a chance of 0.1.
std::vector<Slot> SmallSlots(int coins, int cards) {
    return {Coins({coins, coins + 25, coins + 50}), Cards(RewardType::weaponNew, {cards, cards + 1}, 0.1f)};
}

// Makes weaponSlots + 3 slots: 5 for a medium chest with 2, and 7 for the big one with 4.
// AddWorldChests has to ask for as many ids. The order counts too, since the first medium chest
// replaces the last slot, the new hero.
std::vector<Slot> LargeSlots(std::vector<int> coins, const std::vector<int>& cards, int weaponSlots, float newChance) {
    std::vector<Slot> slots{Coins(std::move(coins)), Cards(RewardType::weaponNew, cards, newChance)};
    slots.insert(slots.end(), weaponSlots, Cards(RewardType::weapon, cards));
    slots.push_back(Cards(RewardType::heroNew, cards, newChance));
    return slots;
}

// Slot 2 of "chestSmall1" is "rewardChestSmall12".
std::string SlotId(std::string_view chestId, int number) {
    return fmt::format("reward{}{}", StringUtils::ToUpperFirst(chestId), number);
}

std::vector<std::string> SlotIds(std::string_view chestId, int count) {
    std::vector<std::string> ids;
    // Counts from 1, as AddWorldContents does when it creates the slots.
    for (int number = 1; number <= count; ++number) ids.push_back(SlotId(chestId, number));
    return ids;
}

// A table with a child for each amount, lettered from A.
void AddSlot(RewardConfigs& rewards, const std::string& id, int weight, const Slot& slot) {
    // The parent gets just the letters and each child is added under id + letter. With 50, 75 and
    // 100 coins, "rewardChestSmall11" has the children "rewardChestSmall11A", B and C. Each child
    // weighs 1, which makes the amounts equally likely, while the slot's own weight goes to the
    // parent.
    std::vector<std::string> letters;
    for (size_t i = 0; i < slot.Amounts.size(); ++i) letters.emplace_back(1, static_cast<char>('A' + i));
    rewards.AddParent(id, RewardType::table, letters, weight);
    for (size_t i = 0; i < slot.Amounts.size(); ++i) {
        rewards.Add(id + letters[i], slot.Type, slot.TypeId, slot.Amounts[i], 1).Percentage = slot.Chance;
    }
}

// These two chests give just one of their slots.
void AddLotteryContents(RewardConfigs& rewards) {
    const std::string quest = DailyQuestRewardId;
    // The suffixes must match the slots added below, which skip 4. Their weights are 35, 30, 15
    // and 15, or 95 in all.
    rewards.AddParent(quest, RewardType::table, {"1", "2", "3", "5"}, 1);
    AddSlot(rewards, quest + "1", 35, Coins({1400, 1600, 1800}));
    AddSlot(rewards, quest + "2", 30, Loot(LootConfigs::LOOT_RUBY, {10}));
    AddSlot(rewards, quest + "3", 15, Cards(RewardType::weapon, {12, 14, 16}));
    AddSlot(rewards, quest + "5", 15, Cards(RewardType::hero, {12, 14, 16}));

    const std::string ads = AdsRewardId;
    rewards.AddParent(ads, RewardType::table, {"1", "2", "3"}, 1);
    // Equal weights, so no slot is favoured over another.
    AddSlot(rewards, ads + "1", 31, Coins({100, 250, 500}));
    AddSlot(rewards, ads + "2", 31, Loot(LootConfigs::LOOT_RUBY, {5, 10}));
    AddSlot(rewards, ads + "3", 31, Loot(LootConfigs::LOOT_KING_TOKEN, {10, 25, 50}));
}

void AddWorldContents(RewardConfigs& rewards) {
    const auto add = [&](const char* chestId, const std::vector<Slot>& slots) {
        // Starts again for each chest, so that its slots are numbered from 1 in the order of the
        // list.
        int number = 0;
        for (const Slot& slot : slots) AddSlot(rewards, SlotId(chestId, ++number), 1, slot);
    };
    add(ChestConfigs::CHEST_SMALL1_ID, SmallSlots(50, 1));
    add(ChestConfigs::CHEST_SMALL2_ID, SmallSlots(150, 3));
    add(ChestConfigs::CHEST_SMALL3_ID, SmallSlots(250, 5));
    add(ChestConfigs::CHEST_SMALL4_ID, SmallSlots(350, 7));
    add(ChestConfigs::CHEST_MEDIUM1_ID, LargeSlots({200, 300, 400}, {4, 5, 6}, 2, 0.25f));
    add(ChestConfigs::CHEST_MEDIUM2_ID, LargeSlots({400, 500, 600}, {6, 7, 8}, 2, 0.25f));
    add(ChestConfigs::CHEST_MEDIUM3_ID, LargeSlots({600, 700, 800}, {8, 9, 10}, 2, 0.25f));
    // A single reward of 5 hero cards, not a table, so its amount does not vary.
    rewards.Add(FirstMediumHeroRewardId, RewardType::hero, "", 5, 1);
    add(ChestConfigs::CHEST_BIG_ID, LargeSlots({1400, 1600, 1800}, {12, 14, 16}, 4, 0.5f));
}

}  // namespace

// The reward table is written to only during construction, and no reference to it is kept.
ChestConfigs::ChestConfigs(RewardConfigs& rewards) : Configs(ConfigType::Chest) {
    AddWorldChests();
    Add(CHEST_DAILY_QUEST, "DAILY QUEST", ChestType::DailyQuest, CHEST_DAILY_QUEST, {DailyQuestRewardId});
    AddShopChests();
    AddLotteryContents(rewards);
    AddWorldContents(rewards);
}

ChestConfig& ChestConfigs::Add(std::string_view id, const char* name, ChestType type, std::string_view contentsOf,
                               std::vector<std::string> rewardIds) {
    // Returns the new chest so that the caller can set what differs from the defaults. Without
    // rewardIds the chest gets a list that is present but empty, which is not the same as an
    // absent one.
    ChestConfig& chest = AddNew(id);
    chest.Name = name;
    chest.ChestType = type;
    chest.ChestId = contentsOf;
    chest.RewardIds = std::move(rewardIds);
    return chest;
}

void ChestConfigs::AddWorldChests() {
    for (const char* id : {CHEST_SMALL1_ID, CHEST_SMALL2_ID, CHEST_SMALL3_ID, CHEST_SMALL4_ID}) {
        // Two ids for the two slots of SmallSlots; a slot added there needs an id here.
        Add(id, "Small Chest", ChestType::Small, id, SlotIds(id, 2)).Max = -1;
    }
    for (const char* id : {CHEST_MEDIUM1_ID, CHEST_MEDIUM2_ID, CHEST_MEDIUM3_ID}) {
        Add(id, "Medium Chest", ChestType::Medium, id, SlotIds(id, 5)).Max = -1;
    }

    // The first medium chest is sure to hold a hero.
    std::vector<std::string> firstSlots = SlotIds(CHEST_MEDIUM1_ID, 4);
    // Shares slots 1 to 4 with the ordinary medium chest, then takes the fixed hero reward in
    // place of slot 5, which has a chance of only 0.25.
    firstSlots.push_back(FirstMediumHeroRewardId);
    Add(CHEST_MEDIUM_FIRST_ID, "Medium Chest", ChestType::Medium, CHEST_MEDIUM1_ID, firstSlots).Max = -1;

    Add(CHEST_BIG_ID, "BIG Chest", ChestType::Big, CHEST_BIG_ID, SlotIds(CHEST_BIG_ID, 7)).Max = -1;
}

void ChestConfigs::AddShopChests() {
    ChestConfig& ads = Add(CHEST_ADS_ID, "AD CHEST", ChestType::Ads, CHEST_ADS_ID, {AdsRewardId});
    // At one opening every 30 minutes, an empty chest takes 10 hours to hold all 20 again.
    ads.Max = 20;
    ads.WaitingTimeMinute = 30;
    ads.IsAdOnlyChest = true;
    ads.PlacementId = GameAdsPlacement::ChestAds;

    // Has no reward ids of its own, since its contents come from the third medium chest.
    Add(CHEST_ADS_EXTRA_ID, "AD EXTRA CHEST", ChestType::Medium, CHEST_MEDIUM3_ID);

    ChestConfig& daily = Add(CHEST_DAILY_FREE, "DAILY CHEST", ChestType::TimedFree, CHEST_ADS_ID);
    daily.Max = 1;
    daily.WaitingTimeMinute = 24 * 60;
    daily.IsLimitedFreeChest = true;
    // Add has stored an empty list, which would mark a chest that borrows its contents. Clearing
    // it makes the list absent, the mark of the chest that follows the King Token track.
    daily.RewardIds.reset();

    // Prices a chest in rubies. The two chests sold below borrow their contents, so a change to
    // the third medium or the big chest changes what is sold here too.
    const auto sell = [](ChestConfig& chest, int rubies) {
        chest.PriceLootId = LootConfigs::LOOT_RUBY;
        chest.PriceLootAmout = rubies;
    };
    sell(Add(CHEST_PREMIUM_ID1, "MEDIUM\nCHEST", ChestType::Medium, CHEST_MEDIUM3_ID), 100);
    sell(Add(CHEST_PREMIUM_ID2, "BIG\nCHEST", ChestType::Big, CHEST_BIG_ID), 200);
}

// A sheet can change the type of a chest, but cannot add one.
void ChestConfigs::LoadLine(const CSVLine& line) {
    const std::string id = line.GetString("Id");
    if (ChestConfig* chest = Find(id)) {
        // The pictures change along with the type, as AssetId is built from it, while the name,
        // contents and price stay.
        chest->ChestType = line.GetEnum("ChestType", ChestType::Invalid);
    } else {
        Log::Info("[Chest] failed to overwrite {}", id);
    }
}

}  // namespace pelrook
