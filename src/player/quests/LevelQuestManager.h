// Turns a stage's targets into kill quests. They start from nothing at every play and are never saved.
#pragma once

#include "data/LevelConfigs.h"
#include "player/quests/Quest.h"

namespace pelrook {

class QuestFactory;

class LevelQuestManager : public Tracked {
public:
    QuestEvents Events;

    explicit LevelQuestManager(const QuestFactory& factory) : _factory(factory) {}

    Quests GetMainQuests(const LevelConfig& level);

    // The King's quest, from the first secondary target; null when there is none.
    std::shared_ptr<Quest> GetSecondaryQuest(const LevelConfig& level);

private:
    std::shared_ptr<Quest> CreateQuest(const std::string& worldId, const LevelQuest& target);

    const QuestFactory& _factory;
};

}  // namespace pelrook
