/*
 * Makes kill quests for a level out of its target list, without any row in the quest table. Both
 * getters go through CreateQuest, which fills a temporary config and gives the factory a new
 * profile made from it.
 */
#include "player/quests/LevelQuestManager.h"

#include "player/quests/QuestFactory.h"

namespace pelrook {

Quests LevelQuestManager::GetMainQuests(const LevelConfig& level) {
    Quests quests;
    for (const LevelQuest& target : level.MainQuests) quests.push_back(CreateQuest(level.WorldId, target));
    return quests;
}

std::shared_ptr<Quest> LevelQuestManager::GetSecondaryQuest(const LevelConfig& level) {
    return level.SecondaryQuest.empty() ? nullptr : CreateQuest(level.WorldId, level.SecondaryQuest.front());
}

std::shared_ptr<Quest> LevelQuestManager::CreateQuest(const std::string& worldId, const LevelQuest& target) {
    QuestConfig config;
    // World "W1" and monster "Bat" give "W1Bat", so the same monster has a different quest id in
    // each world.
    config.Id = worldId + target.MonsterId;
    config.QuestType = QuestType::MonsterKill;
    config.ObjectivesMin = {target.MonsterCount};
    config.ParamStr1 = target.MonsterId;
    return _factory.Create(Events, QuestProfile::Create(config), config, nullptr);
}

}  // namespace pelrook
