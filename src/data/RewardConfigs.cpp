/*
 * Builds the table of rewards and answers questions about what a row can give. The constructor
 * reads the sheet first, through LoadLine, and then adds the rows for shop products, heals and
 * chests, taking the shop's reward ids and pack amounts from ShopProductCatalog so that a product
 * and its reward agree. Parents hold the ids of their children, not pointers, so a parent can be
 * added before its children are. The three queries on a row share FindMatches, which resolves
 * those ids against the table it is given.
 */
#include "data/RewardConfigs.h"

#include <climits>

#include "common/config/CSVFile.h"
#include "common/utils/CollectionUtils.h"
#include "data/ChestConfigs.h"
#include "data/LootConfigs.h"
#include "data/ShopProductCatalog.h"
#include "data/WeaponConfigs.h"

namespace pelrook {
namespace {

// A row that matches answers for itself, and its children are then not looked at. Otherwise a
// table's direct children are tried, one level deep. A list gives nothing here, so the starter
// pack's own row has no match for a weapon, while its "Item4B" table has two, the hammer and the
// bow. Ids without a row are skipped. The pointers lead to the rows themselves, not to copies.
std::vector<const RewardConfig*> FindMatches(const RewardConfig& row, const RewardConfigs& rewards,
                                             const RewardConfig::Types& types, std::string_view typeId) {
    const auto matches = [&](const RewardConfig* each) {
        return each && CollectionUtils::Contains(types, each->RewardType) &&
               (typeId.empty() || each->RewardTypeId == typeId);
    };
    if (matches(&row)) return {&row};
    if (row.RewardType != RewardType::table) return {};

    std::vector<const RewardConfig*> children;
    for (const std::string& id : row.RewardIds) {
        if (const RewardConfig* child = rewards.Get(id); matches(child)) children.push_back(child);
    }
    return children;
}

}  // namespace

int RewardConfig::GetPotentialRewardMinMax(const RewardConfigs& rewards, const Types& types, std::string_view typeId,
                                           bool wantMinimum) const {
    int amount = wantMinimum ? INT_MAX : INT_MIN;
    for (const RewardConfig* match : FindMatches(*this, rewards, types, typeId)) {
        amount = wantMinimum ? std::min(amount, match->AmountMin) : std::max(amount, match->AmountMax);
    }
    return amount;
}

int RewardConfig::GetPotentialRewardCount(const RewardConfigs& rewards, const Types& types,
                                          std::string_view typeId) const {
    // Tells whether there is a match, not how many: a table with both a hammer and a bow child
    // still gives 1 for weapons.
    return FindMatches(*this, rewards, types, typeId).empty() ? 0 : 1;
}

float RewardConfig::GetRewardOdds(const RewardConfigs& rewards, const Types& types, std::string_view typeId) const {
    const auto matches = FindMatches(*this, rewards, types, typeId);
    // The first match in the order of RewardIds speaks for the row; Weight and the other matches
    // do not enter into it.
    return matches.empty() ? 0 : matches.front()->Percentage;
}

std::string RewardConfig::ToString() const {
    return fmt::format("{}:{}:Weight = {}, amount = {}", Id, pelrook::ToString(RewardType), Weight, AmountMin);
}

RewardConfigs::RewardConfigs(std::string_view sheet) : Configs(ConfigType::Reward) {
    LoadFromText(sheet);
    AddShopRewards();
    Add("rewardFreeHeroHeal", RewardType::freeHeroHeal, "", 1);
    Add("rewardHeroRevive", RewardType::freeHeroRevive, "", 1);
    AddChestRewards();
}

RewardConfig& RewardConfigs::Add(std::string_view id, RewardType type, std::string_view typeId, int amount,
                                 int weight) {
    RewardConfig& reward = AddNew(id);
    reward.RewardType = type;
    reward.RewardTypeId = typeId;
    reward.AmountMin = reward.AmountMax = amount;
    reward.Weight = weight;
    return reward;
}

void RewardConfigs::AddParent(const std::string& id, RewardType type, const std::vector<std::string>& suffixes,
                              int weight) {
    RewardConfig& parent = Add(id, type, "", 1, weight);
    // The children need not exist yet, but the caller has to add a row under each of these ids, or
    // the audit reports the parent.
    for (const std::string& suffix : suffixes) parent.RewardIds.push_back(id + suffix);
}

void RewardConfigs::LoadLine(const CSVLine& line) {
    // A later line with the same id writes over the earlier one's fields. RewardIds is not read
    // here, so a parent gets its children from code.
    RewardConfig& reward = FindOrAdd(line.GetString("Id"));
    reward.RewardType = line.GetEnum("RewardType", RewardType::loot);
    reward.RewardTypeId = line.GetString("RewardTypeId");
    reward.AmountMin = line.GetInt("AmountMin");
    reward.AmountMax = line.GetInt("AmountMax");
    reward.Weight = line.GetInt("Weight");
    reward.Percentage = line.GetFloat("Percentage");
    reward.ParamInt1 = line.GetInt("ParamInt1");
}

void RewardConfigs::AddStarterPack(const std::string& id) {
    constexpr int Cards = 20;
    AddParent(id, RewardType::list, {"Item1", "Item2", "Item4"});
    AddLoot(id + "Item1", LootConfigs::LOOT_COIN, 1500);
    AddLoot(id + "Item2", LootConfigs::LOOT_RUBY, 1000);
    AddParent(id + "Item4", RewardType::list, {"A", "B", "C"});
    Add(id + "Item4A", RewardType::weapon, WeaponConfigs::SWORD_ID, Cards, 1);
    // The two children have the same weight, 1 against 1, so the hammer and the bow have equal
    // shares.
    AddParent(id + "Item4B", RewardType::table, {"1", "2"});
    Add(id + "Item4B1", RewardType::weapon, WeaponConfigs::HAMMER_ID, Cards, 1);
    Add(id + "Item4B2", RewardType::weapon, WeaponConfigs::BOW_ID, Cards, 1);
    Add(id + "Item4C", RewardType::hero, "", Cards, 1);
}

void RewardConfigs::AddShopRewards() {
    using ShopProductCatalog::GetProductConfigs;
    // at(0) throws when the catalog has no starter pack, and a second pack would get no rows here.
    AddStarterPack(GetProductConfigs(ShopProductType::StarterPack).at(0)->RewardId);
    for (const ShopProductConfig* offer : GetProductConfigs(ShopProductType::SpecialOfferHeroes)) {
        AddParent(offer->RewardId, RewardType::list, {"Item1", "Item2"});
        Add(offer->RewardId + "Item1", RewardType::hero, offer->ParamStr1, 20);
        AddLoot(offer->RewardId + "Item2", LootConfigs::LOOT_COIN, 400);
    }
    for (const ShopProductConfig* pack : GetProductConfigs(ShopProductType::Rubies)) {
        AddLoot(pack->RewardId, LootConfigs::LOOT_RUBY, pack->Amount);
    }
    for (const ShopProductConfig* pack : GetProductConfigs(ShopProductType::Coins)) {
        AddLoot(pack->RewardId, LootConfigs::LOOT_COIN, pack->Amount);
    }
}

void RewardConfigs::AddChestRewards() {
    const auto add = [this](const char* id, const char* chestId) { Add(id, RewardType::chest, chestId, 1, 1); };
    add(RewardDailyQuestChest, ChestConfigs::CHEST_DAILY_QUEST);
    add(RewardWinChestSmall1, CHEST_SMALL1);
    add(RewardWinChestSmall2, CHEST_SMALL2);
    add(RewardWinChestSmall3, CHEST_SMALL3);
    add(RewardWinChestSmall4, CHEST_SMALL4);
    add(RewardWinChestMedium1, CHEST_MEDIUM1);
    add(RewardWinChestMedium2, CHEST_MEDIUM2);
    add(RewardWinChestMedium3, CHEST_MEDIUM3);
    add(RewardWinChestMediumFirst, ChestConfigs::CHEST_MEDIUM_FIRST_ID);
    add(RewardWinChestBig, CHEST_BIG);
}

}  // namespace pelrook
