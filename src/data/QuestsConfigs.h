// The templates of the daily quests and the achievements.
#pragma once

#include <optional>

#include "common/config/Configs.h"

namespace pelrook {

PELROOK_ENUM(QuestType, None, BeatBoss, CollectInGameLoot, CollectInGameHP, LevelWin, MonsterKill, Combo,
             CompleteMainQuest, CompleteKingQuest, StunMonsters, CompleteWorld, ChestnutsBlock, OwnHero, OwnWeapon,
             UpgradeWeapon);
PELROOK_ENUM(QuestScope, Level, Daily, Achievement);

struct QuestConfig : Config<QuestConfig> {
    std::string PlatformPlayGamesId;
    std::string PlatformGameCenterId;
    pelrook::QuestType QuestType = pelrook::QuestType::None;
    pelrook::QuestScope QuestScope = pelrook::QuestScope::Level;

    // A day has at most one quest of each group.
    std::string Group;

    // Several minimums are the steps of the quest. One minimum and a maximum are a range to draw from, ends included.
    std::vector<int> ObjectivesMin;
    std::vector<int> ObjectivesMax;

    // Absent where the cell is empty.
    std::optional<std::string> ParamStr1;
    std::optional<std::string> ParamStr2;
    int ParamInt1 = 0;

    std::string RewardId;
    std::string RewardLootId;
    int RewardLootAmount = 0;

    // A range gives a new draw on every call.
    int GetObjective(int stepIndex) const;
};

class QuestsConfigs : public Configs<QuestConfig> {
public:
    explicit QuestsConfigs(std::string_view sheet) : Configs(ConfigType::Quest) { LoadFromText(sheet); }

    std::vector<const QuestConfig*> GetConfigByScope(QuestScope scope) const;

private:
    void LoadLine(const CSVLine& line) override;
};

}  // namespace pelrook
