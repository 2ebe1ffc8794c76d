// The stages: their place in a world, their turns, their waves of monsters and their quest targets.
#pragma once

#include "common/config/Configs.h"

namespace pelrook {

class MonsterConfigs;

PELROOK_ENUM(SpawnPattern, Random, Triangle, TriangleReverse, LineQueue, LineWall, Square, Diagonal);

struct MonsterPattern {
    SpawnPattern Pattern = SpawnPattern::Random;
    std::string MonsterId;
    int MonsterCount = 0;

    // The ring to spawn on, or -1 for the stage's band.
    int SpawningLayer = 0;
};

// The groups that spawn together.
using WaveMonsters = std::vector<MonsterPattern>;

struct WaveConfig {
    int SpawnLayerMin = 0;
    int SpawnLayerMax = 0;
    int RoundCountBetweenWaveEasy = 0;
    int RoundCountBetweenWaveHard = 0;
    int MaxEasyMonster = 0;
    int MaxHardMonster = 0;
    std::vector<WaveMonsters> EasyWaves;
    std::vector<WaveMonsters> HardWaves;

    // An empty wave is left out.
    void AddEasyWave(WaveMonsters wave);
    void AddHardWave(WaveMonsters wave);
};

struct LevelQuest {
    std::string MonsterId;
    int MonsterCount = 0;
};

using LevelQuests = std::vector<LevelQuest>;

struct LevelConfig : ComparableConfig<LevelConfig> {
    std::string WorldId;
    std::string Title;

    // Its place in its world, from 0.
    int Index = 0;

    int TurnCount = 0;
    WaveConfig Wave;
    LevelQuests MainQuests;

    // The King's quest is made from the first target alone. A row without one has no King's quest.
    LevelQuests SecondaryQuest;

    // Each once, in the order that the easy and then the hard waves name them.
    std::vector<std::string> GetMonsterIds() const;

    // Only the hard waves count.
    bool ContainsBoss(const MonsterConfigs& monsters) const;
};

class LevelConfigs : public Configs<LevelConfig> {
public:
    explicit LevelConfigs(std::string_view sheet) : Configs(ConfigType::Level) { LoadFromText(sheet); }

    using Configs::GetConfigs;
    std::vector<const LevelConfig*> GetConfigs(std::string_view worldId) const;

    // Null when the world has no such stage. The index is first lowered to the last one of the whole table.
    const LevelConfig* GetConfigByIndex(std::string_view worldId, int index) const;

private:
    void LoadLine(const CSVLine& line) override;
};

}  // namespace pelrook
