/*
 * Builds reward objects from rows of the reward table, and flattens and merges rewards that exist
 * already. Create picks a builder by the row's type; lists and chests call it again for their
 * contents, so their rows must not contain themselves. Amounts, cards and the odds of a new card
 * are settled while building, whereas a table only gathers candidates and draws when it is
 * redeemed. Building grants nothing, so all parts of one list or chest are chosen from the same
 * state of the player.
 */
#include "player/rewards/RewardFactory.h"

#include "common/utils/CollectionUtils.h"
#include "common/utils/EnumUtils.h"
#include "data/GameConfigs.h"
#include "player/Player.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/heroes/PlayerWeaponManager.h"
#include "player/worlds/PlayerLevelCheckpointManager.h"
#include "player/worlds/PlayerWorldManager.h"

namespace pelrook {
namespace {

using std::make_shared;

// The added one makes AmountMax itself a possible result: 2 to 4 becomes Range(2, 5). The sum is
// done in 64 bits, so the largest int does not overflow before Saturated brings it back into
// range.
int DrawAmount(const RewardConfig& row) {
    return Random::Range(row.AmountMin, Saturated(int64_t{row.AmountMax} + 1));
}

int DrawNewCardCount(const RewardConfig& row, const RewardContext& context) {
    return context.NewCardOneXP ? 1 : DrawAmount(row);
}

// A subtype that names no range becomes Invalid, which is handed on to the weapon filters as it
// is.
WeaponRangeType WantedRange(const RewardConfig& row) {
    return EnumUtils::TryParse(row.RewardSubTypeId, WeaponRangeType::Invalid);
}

bool IsCheckpoint(const RewardConfig& row) {
    return row.RewardType == RewardType::loot && row.RewardTypeId == LootConfigs::LOOT_CHECKPOINT;
}

// A card of one of the locked ids; null when there is none or the row's chance fails.
template <class Card>
std::shared_ptr<Reward> TryNewCard(const std::vector<std::string>& lockedIds, int count, float chance) {
    if (lockedIds.empty()) return nullptr;
    // The odds are rolled here, once, since the builders need the answer to choose their fallback
    // and redeeming ignores the chance.
    const auto card = make_shared<Card>(CollectionUtils::Pick(lockedIds), count, chance);
    return card->CheckOdds() ? card : nullptr;
}

// For a table this is what it drew; anything else comes back unchanged, null included.
std::shared_ptr<Reward> ResultOf(const std::shared_ptr<Reward>& reward) {
    const auto* table = reward ? reward->As<RewardTable>() : nullptr;
    return table ? table->GetRedeemedReward() : reward;
}

// What comes out of lists and tables goes behind the plain rewards, a layer at a time.
Rewards ExplodeRewards(Rewards layer) {
    Rewards plain;
    while (!layer.empty()) {
        // The exchange empties layer before the walk, so that the next layer can be gathered in it
        // without disturbing the vector being walked. From coins, a list of a card and a table
        // that drew a boost, and a hero come coins and hero first, then card and boost.
        for (const auto& reward : std::exchange(layer, {})) {
            if (!reward) continue;
            if (const auto* list = reward->As<RewardList>()) {
                std::ranges::transform(list->Rewards, std::back_inserter(layer), ResultOf);
            } else if (reward->As<RewardTable>()) {
                // The second call opens a table drawn by a table at once; anything nested deeper
                // waits for the next layer.
                layer.push_back(ResultOf(ResultOf(reward)));
            } else {
                plain.push_back(reward);
            }
        }
    }
    return plain;
}

}  // namespace

Rewards RewardFactory::Merge(Rewards rewards) {
    Rewards merged;
    for (const auto& reward : ExplodeRewards(std::move(rewards))) {
        // An earlier reward of the same type may take this one in. The search stops at the first
        // that does, so nothing is absorbed twice. The result holds the same objects as the input,
        // so other holders see what Merge changes in them.
        const auto absorbs = [&](const auto& earlier) {
            return earlier->GetRewardType() == reward->GetRewardType() && earlier->Merge(*reward);
        };
        if (std::ranges::none_of(merged, absorbs)) merged.push_back(reward);
    }
    return merged;
}

std::shared_ptr<Reward> RewardFactory::Create(const std::string& rewardId, const RewardContext& context) const {
    const RewardConfig* found = _player.Configs().Rewards.Get(rewardId);
    if (!found) {
        Log::Warning("Returning null rewards for ID {}", rewardId);
        return nullptr;
    }
    const RewardConfig& row = *found;
    switch (row.RewardType) {
        using enum RewardType;
        case loot:
            return make_shared<RewardLoot>(LootProfile{row.RewardTypeId, DrawAmount(row)}, row.Percentage, row.IsCard);
        case life: return make_shared<RewardLife>(row.ParamInt1, row.Percentage);
        case lifeMax: return make_shared<RewardLifeMax>(row.ParamInt1, row.Percentage);
        case lifeWeapon: return make_shared<RewardLifeWeapon>(row.ParamInt1, row.Percentage);
        case weapon: return CreateWeapon(row, context);
        case weaponNew: return CreateNewWeapon(row, context);
        case hero: return CreateHero(row);
        case heroNew: return CreateNewHero(row, context);
        case boost: return make_shared<RewardBoost>(row.RewardTypeId, row.ParamInt1, row.Percentage);
        case chest: return CreateChest(row, context);
        // The hero comes from the context, not from the row.
        case freeHeroHeal: return make_shared<RewardFreeHeroHeal>(context.HeroId);
        case freeHeroRevive: return make_shared<RewardFreeHeroRevive>();
        case list: return CreateList(row, context);
        case table: return CreateTable(row, context);
        // These two kinds build nothing; callers get null, as for an unknown id.
        case chestPremium1:
        case chestPremium2: break;
    }
    return nullptr;
}

// Until the player has a weapon for every slot, any weapon row gives the next one missing.
std::shared_ptr<Reward> RewardFactory::CreateStarterWeapon(const RewardConfig& row,
                                                           const RewardContext& context) const {
    // The hammer goes before the bow, with a chance of 1 in place of the row's. As building
    // unlocks nothing, two weapon rows in one list both give the hammer while it is missing.
    for (const char* id : {WeaponConfigs::HAMMER_ID, WeaponConfigs::BOW_ID}) {
        if (!_player.WeaponManager().IsUnlocked(id))
            return make_shared<RewardWeapon>(id, DrawNewCardCount(row, context), 1);
    }
    return nullptr;
}

std::shared_ptr<Reward> RewardFactory::CreateWeapon(const RewardConfig& row, const RewardContext& context) const {
    if (auto starter = CreateStarterWeapon(row, context)) return starter;
    const int count = DrawAmount(row);
    if (!row.RewardTypeId.empty()) return make_shared<RewardWeapon>(row.RewardTypeId, count, row.Percentage);
    // A weapon picked here comes inside a list of one, a named one comes bare. Code that looks for
    // a RewardWeapon has to open the list first, as Redeem and Merge do.
    return make_shared<RewardList>(
        Rewards{make_shared<RewardWeapon>(PickOwnedWeaponId(row, context), count, row.Percentage)});
}

std::string RewardFactory::PickOwnedWeaponId(const RewardConfig& row, const RewardContext& context) const {
    const WeaponRangeType range = WantedRange(row);
    std::vector<std::string> ids;
    for (const WeaponData* weapon : _player.WeaponManager().GetOwnedWeapons()) {
        // The id in the context is only tested for being empty, which lifts the limit; which
        // worlds are open is asked of the world manager.
        const bool isInReach =
            context.LastUnlockedWorldId.empty() || _player.WorldManager().IsWorldUnlocked(weapon->Config.WorldId);
        if (isInReach && weapon->HasRange(range) && weapon->HasRarity(row.Rarity)) ids.push_back(weapon->Id());
    }
    if (!ids.empty()) return CollectionUtils::Pick(ids);
    // With no match among the owned weapons, the default for the range is used whatever its world
    // or rarity, and the sword if the range has none.
    const WeaponConfig* fallback = _player.Configs().Weapons.GetDefaultConfigForRange(range);
    return fallback ? fallback->Id : WeaponConfigs::SWORD_ID;
}

std::shared_ptr<Reward> RewardFactory::CreateNewWeapon(const RewardConfig& row, const RewardContext& context) const {
    if (auto starter = CreateStarterWeapon(row, context)) return starter;
    PlayerWeaponManager& weapons = _player.WeaponManager();
    const int count = DrawNewCardCount(row, context);
    // A forced weapon beats both the draw and the row's chance; an id without a weapon row is
    // passed over.
    if (weapons.GetWeaponConfig(context.ForceWeaponId)) {
        return make_shared<RewardWeapon>(context.ForceWeaponId, count, 1);
    }
    const auto locked = weapons.GetLockedCardIds(context.LastUnlockedWorldId, WantedRange(row), row.Rarity);
    const auto card = TryNewCard<RewardWeapon>(locked, count, row.Percentage);
    // The fallback draws its own amount, so NewCardOneXP does not reach it: for a row of 5 to 5, a
    // new card counts 1 but an owned weapon gets 5.
    return card ? card : CreateWeapon(row, context);
}

std::shared_ptr<Reward> RewardFactory::CreateHero(const RewardConfig& row) const {
    const int count = DrawAmount(row);
    if (!row.RewardTypeId.empty()) return make_shared<RewardHero>(row.RewardTypeId, count, row.Percentage);
    const std::string heroId = _player.HeroManager().GetRandomOwnedCardId(row.Rarity);
    // Wrapped in a list of one, as for weapons.
    return make_shared<RewardList>(Rewards{make_shared<RewardHero>(heroId, count, row.Percentage)});
}

std::shared_ptr<Reward> RewardFactory::CreateNewHero(const RewardConfig& row, const RewardContext& context) const {
    const auto locked = _player.HeroManager().GetLockedCardIds(context.LastUnlockedWorldId, row.Rarity);
    const auto card = TryNewCard<RewardHero>(locked, DrawNewCardCount(row, context), row.Percentage);
    // As with weapons, the fallback ignores NewCardOneXP.
    return card ? card : CreateHero(row);
}

std::shared_ptr<Reward> RewardFactory::CreateChest(const RewardConfig& row, const RewardContext& context) const {
    const ChestConfig* chest = _player.Configs().Chests.Get(row.RewardTypeId);
    const auto contents = make_shared<RewardList>();
    // A chest found in the tables decides the contents, and one without ids gives an empty list.
    // The row's own ids serve only when no such chest exists.
    for (const std::string& id : chest ? chest->RewardIds.value_or(std::vector<std::string>()) : row.RewardIds) {
        if (auto reward = Create(id, context)) {
            contents->Add(std::move(reward));
        } else if (!chest) {
            Log::Warning("Error while building table rewards. Can't create reward: {}", id);
        }
    }
    return contents;
}

std::shared_ptr<Reward> RewardFactory::CreateList(const RewardConfig& row, const RewardContext& context) const {
    const auto list = make_shared<RewardList>();
    for (const std::string& id : row.RewardIds) {
        if (!_player.Configs().Rewards.Contains(id)) {
            Log::Warning("Error while building list rewards. Can't find reward config: {}", id);
        } else if (auto reward = Create(id, context)) {
            list->Add(std::move(reward));
        }
    }
    // An empty list is still returned, so callers that skip null do not skip it.
    if (list->Rewards.empty()) Log::Warning("{} is a list without content...", row.Id);
    return list;
}

std::shared_ptr<Reward> RewardFactory::CreateTable(const RewardConfig& row, const RewardContext& context) const {
    // Checked when the table is built, not when it draws.
    const bool hasAllCheckpoints = _player.LevelCheckpointManager().IsCheckpointInventoryMax();
    WeightedList<const RewardConfig*> candidates;
    for (const std::string& id : row.RewardIds) {
        const RewardConfig* child = _player.Configs().Rewards.Get(id);
        if (!child) {
            Log::Warning("Error while building table rewards. Can't find reward config: {}", id);
        } else if (!hasAllCheckpoints || !GivesOnlyCheckpoints(*child)) {
            // Leaving a row out raises the odds of the others: with weights 4, 1 and 3, dropping
            // the 4 turns 1 and 3 from 12.5% and 37.5% into 25% and 75%.
            candidates.Add(child, child->Weight);
        }
    }
    if (candidates.Count() == 0) Log::Warning("{} is a table without content...", row.Id);
    // The context travels with the table, because the drawn row is built only at redemption.
    return make_shared<RewardTable>(std::move(candidates), row.Percentage, context);
}

bool RewardFactory::GivesOnlyCheckpoints(const RewardConfig& row) const {
    // Tables are looked into one level deep: a table inside a table, or a list, does not count as
    // a checkpoint.
    if (row.RewardType != RewardType::table) return IsCheckpoint(row);
    return std::ranges::all_of(row.RewardIds, [this](const std::string& id) {
        const RewardConfig* child = _player.Configs().Rewards.Get(id);
        // Unknown ids are ignored, as CreateTable leaves them out of the draw. A checkpoint and an
        // unknown id give true, a checkpoint and coins give false, and a table without ids gives
        // true.
        return !child || IsCheckpoint(*child);
    });
}

}  // namespace pelrook
