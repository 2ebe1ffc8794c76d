// One play of a stage: its row, its world, the quests made for this play, and how the fight ended.
#pragma once

#include <memory>
#include <optional>

#include "data/LevelConfigs.h"
#include "data/WorldConfigs.h"

namespace pelrook {

class Quest;
class WorldData;
struct GameEvents;

// What a stage does to the stats of its monsters.
struct CharacterStatBoost {
    static const CharacterStatBoost Default;

    float HPBonus = 1;
    float DamageBonus = 1;
    int DamageToHeroWeapon = 1;

    // The monsters' level as the player sees it.
    int Level = 1;
};

inline constexpr CharacterStatBoost CharacterStatBoost::Default{};

// What a stage needs of a Quest.
class LevelGoal {
public:
    virtual ~LevelGoal() = default;

    virtual void Register(GameEvents& events) = 0;
    virtual void UnRegister(GameEvents& events) = 0;
    virtual bool IsCompleted() const = 0;
    virtual std::string GetDescription() const = 0;

    // True only for a quest to kill this monster.
    virtual bool TargetsMonster(std::string_view) const { return false; }
};

// What a stage needs of a WorldData.
class LevelWorld {
public:
    virtual ~LevelWorld() = default;

    virtual const WorldConfig& GetWorldConfig() const = 0;
    virtual int GetLevelPlayCount(const std::string& levelId) const = 0;
    virtual void IncreasePlayCount(const std::string& levelId) = 0;
};

// The tables and the world must outlive it.
class LevelData {
public:
    // An absent list can never be completed; an empty one always is.
    using Goals = std::optional<std::vector<std::shared_ptr<LevelGoal>>>;

    static std::shared_ptr<LevelData> CreateCustomLevel(const LevelConfig& config, LevelWorld& world, std::string id,
                                                        Goals mainQuests, std::shared_ptr<LevelGoal> secondaryQuest,
                                                        const MonsterConfigs& monsters);

    const std::string Id;
    const LevelConfig& Config;
    const std::string BaseId;
    const std::string WorldId;
    const std::string LevelTitle;
    const int LevelIndex;
    const int WorldIndex;

    // In upper case.
    const std::string WorldTitle;

    const CharacterStatBoost MonsterBoosts;

    // No stage has bystanders.
    const std::vector<std::string> NPCIds;

    bool Win = false;
    bool Ended = false;

    void SetLevelWon() { Win = true; }
    void SetLevelEnded() { Ended = true; }
    void UndoLevelFailed() { Ended = false; }

    // ---- The waves

    int TurnsCountBeforeGameOver() const { return Config.TurnCount; }
    int RoundCountBetweenWaveEasy() const { return Config.Wave.RoundCountBetweenWaveEasy; }
    int RoundCountBetweenWaveHard() const { return Config.Wave.RoundCountBetweenWaveHard; }
    int GetMonsterSpawnLayerMin() const { return Config.Wave.SpawnLayerMin; }
    int GetMonsterSpawnLayerMax() const { return Config.Wave.SpawnLayerMax; }
    int GetEasyMaxMonsters() const { return Config.Wave.MaxEasyMonster; }
    int GetHardMaxMonsters() const { return Config.Wave.MaxHardMonster; }
    const std::vector<WaveMonsters>& GetEasyWaves() const { return Config.Wave.EasyWaves; }
    const std::vector<WaveMonsters>& GetHardWaves() const { return Config.Wave.HardWaves; }

    bool ContainsBoss() const { return Config.ContainsBoss(_monsters); }
    bool IsBossLevel() const { return ContainsBoss(); }
    int GetEndGameChestCoinAmount() const { return 0; }

    // ---- The quests and the world. The getters are templates so that only their callers, on the player's floor and
    // above, need those types' definitions.

    template <class T = Quest>
    std::vector<std::shared_ptr<T>> MainQuests() const {
        std::vector<std::shared_ptr<T>> quests;
        for (const auto& quest : _mainQuests) quests.push_back(std::static_pointer_cast<T>(quest));
        return quests;
    }

    // The King's quest, or null.
    template <class T = Quest>
    std::shared_ptr<T> SecondaryQuest() const {
        return std::static_pointer_cast<T>(_secondaryQuest);
    }

    template <class T = WorldData>
    T& GetWorldData() const {
        return static_cast<T&>(_world);
    }

    void UpdateQuests(Goals mainQuests, std::shared_ptr<LevelGoal> secondaryQuest);
    void RegisterGameEvents(GameEvents& events) const;
    void UnRegisterGameEvents(GameEvents& events) const;

    bool AreMainQuestsCompleted() const;

    // True when there is none.
    bool AreSecondaryQuestsCompleted() const { return !_secondaryQuest || _secondaryQuest->IsCompleted(); }

    // A line for each.
    std::string GetMainQuestsDescription() const;

    bool AreQuestsTargetMonsterId(std::string_view monsterId) const;

    // Its world's record says so, as it says whatever else sets the world apart.
    const WorldConfig& World() const { return _world.GetWorldConfig(); }
    bool IsUnderwater() const { return World().IsUnderwater(); }
    int PlayCount() const { return _world.GetLevelPlayCount(Id); }
    void IncreasePlayCount() const { _world.IncreasePlayCount(Id); }

private:
    LevelData(const LevelConfig& config, LevelWorld& world, std::string id, const MonsterConfigs& monsters);

    void SetQuests(Goals mainQuests, std::shared_ptr<LevelGoal> secondaryQuest);
    std::vector<std::shared_ptr<LevelGoal>> AllQuests() const;

    LevelWorld& _world;
    const MonsterConfigs& _monsters;
    bool _hasMainQuests = false;
    std::vector<std::shared_ptr<LevelGoal>> _mainQuests;
    std::shared_ptr<LevelGoal> _secondaryQuest;
};

}  // namespace pelrook
