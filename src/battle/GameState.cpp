/*
 * Keeps the tally of one level and decides when it is won and when it ends. Init() must come
 * first, since most answers are read from the level and the hero it stores. Rewards enter through
 * Redeem(), which unpacks lists and applies each item. Loot is different: it gathers here until
 * RedeemGatheredLoot() pays it into the wallet.
 */
#include "battle/GameState.h"

#include "characters/Hero.h"
#include "common/utils/CollectionUtils.h"
#include "engine/core/Log.h"
#include "player/Player.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/heroes/PlayerWeaponManager.h"
#include "player/quests/Quest.h"
#include "player/rewards/Rewards.h"
#include "player/wallet/PlayerLootManager.h"
#include "player/worlds/PlayerWorldManager.h"

namespace pelrook {
namespace {

void GrantWeaponCards(PlayerWeaponManager& weapons, RewardWeapon& reward) {
    const WeaponData* weapon = weapons.GetWeapon(reward.WeaponId);
    if (!weapon) return;
    // Read before the cards are added, because a weapon counts as newly unlocked only if it had no
    // XP until now.
    reward.HasUnlockedSomething = weapon->XP() == 0;
    weapons.AddXP(reward.WeaponId, reward.CardCount);
}

void GrantHeroCards(PlayerHeroManager& heroes, RewardHero& reward) {
    // Ownership too must be read before AddXP(), which could change the answer.
    reward.HasUnlockedSomething = !heroes.IsOwning(reward.HeroId);
    heroes.AddXP(reward.HeroId, reward.CardCount);
}

}  // namespace

void GameState::Init(Player& player, Hero& hero, std::shared_ptr<LevelData> level) {
    _player = &player;
    _hero = hero;
    _level = std::move(level);
    BossDeadRewardReceived = _level->GetWorldData().Profile.BossDeadRewardReceived;
}

Hero& GameState::CurrentHero() const {
    return *_hero;
}

bool GameState::HasLevelSpecialProperty() const {
    return _level->GetWorldData().Config.Property == WorldProperty::Underwater;
}

int GameState::RemainingTurns() const {
    // With 20 turns allowed, round 18 leaves 2; past the limit the answer stays at 0.
    return std::max(0, _level->TurnsCountBeforeGameOver() - TotalRoundCount);
}

std::vector<std::shared_ptr<Quest>> GameState::MainQuests() const {
    return _level->MainQuests();
}

std::shared_ptr<Quest> GameState::SecondaryQuest() const {
    return _level->SecondaryQuest();
}

void GameState::EndRound() {
    // The win must be judged first. On the last turn the next call ends the level, and an ended
    // level can no longer be marked as won.
    MaybeSetLevelCompleted();
    MaybeSetLevelEnded();
}

void GameState::MaybeSetLevelCompleted() {
    // A dead hero cannot win, even if the final blow completed the quests.
    if (_hero->IsDead() || IsLevelEnded() || !AreMainQuestsCompleted()) return;
    _level->SetLevelWon();
    // With the secondary quest still open, the level is won but goes on until that quest is done,
    // the turns run out or the hero dies.
    if (_level->AreSecondaryQuestsCompleted()) _level->SetLevelEnded();
}

void GameState::MaybeSetLevelEnded() {
    if (RemainingTurns() <= 0 || _hero->IsDead()) _level->SetLevelEnded();
}

void GameState::SetSpecialPowerCurrentPoints(float points) {
    _specialPowerCurrentPoints = points;
    SpecialPowerUpdatedEvent.Raise();
}

float GameState::SpecialPowerProgress01() const {
    // Points may pass the target, since the setter does not cap them: 12 out of 10 gives 1 here,
    // and the text below shows 10/10.
    return Clamp01(_specialPowerCurrentPoints / SpecialPowerTargetPoints);
}

std::string GameState::SpecialPowerProgressText() const {
    const float shown = std::max(0.0f, std::min(_specialPowerCurrentPoints, SpecialPowerTargetPoints));
    return fmt::format("{}/{}", shown, SpecialPowerTargetPoints);
}

void GameState::ActivateDoubleShapeBoost() {
    SetSpecialPowerCurrentPoints(0);
    // Sets the count to 1 instead of adding to it, so unspent rotations do not pile up.
    WeaponRotationCount = 1;
}

void GameState::Redeem(const std::shared_ptr<Reward>& reward) {
    if (!reward) {
        Log::Warning("Redeem reward failed. The reward is NULL");
    } else if (const auto* list = reward->As<RewardList>()) {
        // A list may hold further lists; each is unpacked in turn, and an empty entry only logs
        // the warning.
        for (const auto& each : list->Rewards) Redeem(each);
    } else {
        if (reward->IsCard) CollectCard(reward);
        Grant(*reward);
    }
}

void GameState::CollectCard(const std::shared_ptr<Reward>& card) {
    if (CollectionUtils::Contains(_cardCollected, card)) {
        Log::Warning("About to add a duplicate reward. Merge() might not work properly...");
    } else {
        _cardCollected.push_back(card);
    }
}

void GameState::Grant(Reward& reward) {
    const Player& player = *_player;
    PlayerHeroManager& heroes = player.HeroManager();
    // Looked up only in the two cases that heal or strengthen the current world's hero.
    const auto heroId = [&] { return player.WorldManager().GetCurrentWorldHeroId(); };
    switch (reward.GetRewardType()) {
        case RewardType::loot: return RedeemLoot(*reward.As<RewardLoot>(), TransactionReason::inGameDrop);
        case RewardType::life: return heroes.Heal(heroId(), reward.As<RewardLife>()->HealingAmount);
        case RewardType::lifeMax: return heroes.IncreaseMaxHP(heroId(), reward.As<RewardLifeMax>()->HPPercentBonus);
        case RewardType::weapon: return GrantWeaponCards(player.WeaponManager(), *reward.As<RewardWeapon>());
        case RewardType::hero: return GrantHeroCards(heroes, *reward.As<RewardHero>());
        // These two kinds are accepted without effect here, so they do not fall through to the
        // warning.
        case RewardType::lifeWeapon:
        case RewardType::boost: return;
        default: Log::Warning("Reward type not handled: {}", ToString(reward.GetRewardType()));
    }
}

void GameState::RedeemLoot(const std::string& lootId, int amount, TransactionReason reason) {
    if (reason != TransactionReason::inGameDrop) return;
    auto entry = std::ranges::find(_lootGathered, lootId, &LootProfile::LootId);
    // Inserting at the end keeps the order of first gathering, and insert() returns the new entry,
    // so the next line works in both cases.
    if (entry == _lootGathered.end()) entry = _lootGathered.insert(entry, {lootId, 0});
    entry->Amount += amount;
    // Listeners get the new total and not the increase: 5 and then 3 of one kind raises 5, then 8.
    LootUpdatedEvent.Raise(lootId, entry->Amount);
}

void GameState::RedeemLoot(const RewardLoot& reward, TransactionReason reason) {
    RedeemLoot(reward.LootId, reward.LootAmount, reason);
}

// The gathered list is not emptied, so this should run once per level: a second call would credit
// the same loot again.
void GameState::RedeemGatheredLoot() const {
    PlayerLootManager& wallet = _player->LootManager();
    for (const LootProfile& loot : _lootGathered) wallet.Add(loot, TransactionReason::inGameDrop);
}

int GameState::GetLootAmount(const std::string& lootId) const {
    const auto entry = std::ranges::find(_lootGathered, lootId, &LootProfile::LootId);
    // A kind that was never gathered counts as 0 and gets no entry.
    return entry == _lootGathered.end() ? 0 : entry->Amount;
}

}  // namespace pelrook
