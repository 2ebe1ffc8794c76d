// How the level being played stands: its rounds, the special power's charge, and what has been gathered so far.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/LevelData.h"
#include "data/LootConfigs.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace pelrook {

class Hero;
class Player;
class Reward;
class RewardLoot;
enum class TransactionReason;

class GameState : public Component {
public:
    Event<const std::string& /*lootId*/, int /*gatheredAmount*/> LootUpdatedEvent;
    Event<> SpecialPowerUpdatedEvent;

    // True from the end of the set-up until the level is closed.
    bool HasGameStarted = false;
    bool HasGameEnded = false;

    // Rounds begun: 0 during the intro. A bonus turn is not a round.
    int TotalRoundCount = 0;
    int WaveRoundCount = 0;
    int LastEasyMonsterSpawnRound = 0;
    int LastHardMonsterSpawnRound = 0;

    // Rotations that the hero may still begin in this turn.
    int WeaponRotationCount = 0;

    bool BossDeadRewardReceived = false;
    float SpecialPowerTargetPoints = 0;

    // The player is credited with what the level hands out.
    void Init(Player& player, Hero& hero, std::shared_ptr<LevelData> level);

    // ---- The level

    Hero& CurrentHero() const;
    LevelData& Level() const { return *_level; }
    const CharacterStatBoost& MonsterBoosts() const { return _level->MonsterBoosts; }
    const std::string& WorldId() const { return _level->WorldId; }
    const std::string& LevelTitle() const { return _level->LevelTitle; }
    const std::string& LevelId() const { return _level->Id; }
    int LevelIndex() const { return _level->LevelIndex; }
    bool BossFight() const { return _level->ContainsBoss(); }
    bool HasLevelSpecialProperty() const;
    int RemainingTurns() const;

    std::vector<std::shared_ptr<Quest>> MainQuests() const;
    std::shared_ptr<Quest> SecondaryQuest() const;
    std::string GetMainQuestsDescription() const { return _level->GetMainQuestsDescription(); }
    bool AreMainQuestsCompleted() const { return _level->AreMainQuestsCompleted(); }

    // ---- Winning and ending. A level that is won goes on while its secondary quest is open and turns remain.

    bool IsLevelWin() const { return _level->Win; }
    bool IsLevelEnded() const { return _level->Ended; }
    void EndRound();
    void MaybeSetLevelCompleted();
    void MaybeSetLevelEnded();
    void UndoLevelFailed() { _level->UndoLevelFailed(); }

    // ---- The special power

    float SpecialPowerCurrentPoints() const { return _specialPowerCurrentPoints; }
    void SetSpecialPowerCurrentPoints(float points);
    float SpecialPowerProgress01() const;

    // "3/10"
    std::string SpecialPowerProgressText() const;

    // Spends the charge on one more rotation.
    void ActivateDoubleShapeBoost();

    // ---- Rewards. Cards and healing count at once; loot reaches the wallet only when the level is closed.

    void Redeem(const std::shared_ptr<Reward>& reward);

    // Only a drop is gathered: any other reason is ignored.
    void RedeemLoot(const std::string& lootId, int amount, TransactionReason reason);
    void RedeemLoot(const RewardLoot& reward, TransactionReason reason);
    void RedeemGatheredLoot() const;
    void OnBossDeadRewardReceived() { BossDeadRewardReceived = true; }

    int GetLootAmount(const std::string& lootId) const;

    // In the order in which each kind was first gathered.
    const std::vector<LootProfile>& GetLootGathered() const { return _lootGathered; }
    const std::vector<std::shared_ptr<Reward>>& GetCardCollected() const { return _cardCollected; }

private:
    void CollectCard(const std::shared_ptr<Reward>& card);
    void Grant(Reward& reward);

    Player* _player = nullptr;
    Ref<Hero> _hero;
    std::shared_ptr<LevelData> _level;
    float _specialPowerCurrentPoints = 0;
    std::vector<LootProfile> _lootGathered;
    std::vector<std::shared_ptr<Reward>> _cardCollected;
};

}  // namespace pelrook
