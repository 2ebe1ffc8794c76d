// Turns the hero's hits into loot. Currency flies to the HUD at once; anything else lands on the board as an item.
// Collected loot goes into the level's state, not yet into the wallet.
#pragma once

#include <memory>
#include <vector>

#include "battle/loot/LootDrop.h"

namespace pelrook {

class BoostManager;
class Character;
class GameState;
class Monster;
class MonsterConfigs;
class RewardFactory;
class RewardSpawner;
struct CharacterEvents;
struct DamageReport;

class LootDropManager : public Component {
public:
    void Init(RewardFactory& rewardFactory, const MonsterConfigs& monsters, CharacterEvents& characterEvents,
              GameEvents& gameEvents, GameState& gameState, BoostManager& boostManager);

    void DropReward(const std::shared_ptr<Reward>& reward, int mostPictures, Vec3 position);
    void DropLoot(const LootOrder& order, int mostPictures, Vec3 position);

    // False when nothing lay on the board.
    bool CollectAll();
    bool IsAnimatingRewards() const;
    const std::vector<Ref<LootDrop>>& Items() const { return _items; }

private:
    struct Currency;

    void OnDamaged(const DamageReport& hit);
    void DropCoins(Monster& monster, const DamageReport& hit);
    void DropRows(const std::vector<std::string>& rewardIds, Vec3 position);
    std::shared_ptr<Reward> DropChainEnd(int comboCount, Vec3 position);
    void DropCurrency(const char* lootId, int amount, bool showAmount, Vec3 position);
    void Redeem(const std::shared_ptr<Reward>& reward);

    void Burst(const Currency& currency, const LootOrder& order, int pictures, Vec3 position);
    Ref<Node> FindHudNode(const char* tag);
    void PlaceItem(const Node& original, const LootOrder& order, Vec3 position, float delay);
    Routine AutoCollectCR(Ref<LootDrop> card, float delay);
    void UnregisterLoot(LootDrop& item) { std::erase(_items, Ref(item)); }

    Ref<RewardFactory> _rewardFactory;
    const MonsterConfigs* _monsters = nullptr;
    GameEvents* _gameEvents = nullptr;
    Ref<GameState> _gameState;
    Ref<BoostManager> _boostManager;
    Ref<RewardSpawner> _rewardSpawner;
    int _weaponSlot = 0;
    std::vector<Ref<LootDrop>> _items;
    // The HUD's bars and their targets, by tag, as they were last found.
    std::vector<std::pair<const char*, Ref<Node>>> _hudNodes;
};

}  // namespace pelrook
