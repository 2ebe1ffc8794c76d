/*
 * Builds playable stages from a level's config, its world's live data, freshly requested quests
 * and the monster table. GetCurrentLevel takes the selected world and stage index from the world
 * manager and passes them to GetLevelByIndex, while the other methods forward lookups to the world
 * manager or the level table. Nothing is cached, so each call follows the selection and tables as
 * they stand.
 */
#include "player/worlds/PlayerLevelManager.h"

#include "data/GameConfigs.h"
#include "engine/core/Log.h"
#include "player/Player.h"
#include "player/quests/LevelQuestManager.h"
#include "player/worlds/PlayerWorldManager.h"

namespace pelrook {

std::shared_ptr<LevelData> PlayerLevelManager::GetLevelByIndex(WorldData& world, int levelIndex) const {
    const LevelConfig* config = _player.Configs().Levels.GetConfigByIndex(world.Config.Id, levelIndex);
    if (!config) {
        Log::Warning("Can't find level {} of world {}", levelIndex, world.Config.Id);
        return nullptr;
    }
    LevelQuestManager& quests = _player.GetLevelQuestManager();
    // Kept in a local because the begin() and end() used below must belong to the same container.
    const Quests mainQuests = quests.GetMainQuests(*config);
    return LevelData::CreateCustomLevel(*config, world, config->Id,
                                        LevelData::Goals::value_type(mainQuests.begin(), mainQuests.end()),
                                        quests.GetSecondaryQuest(*config), _player.Configs().Monsters);
}

std::shared_ptr<LevelData> PlayerLevelManager::GetCurrentLevel() const {
    WorldData* world = GetWorldData(_player.WorldManager().LastSelectedWorldId());
    // An unknown selected world gives null without a warning; a missing stage is reported by
    // GetLevelByIndex.
    return world ? GetLevelByIndex(*world, world->Profile.LastSelectedLevelIndex) : nullptr;
}

WorldData* PlayerLevelManager::GetWorldData(const std::string& worldId) const {
    return _player.WorldManager().GetWorldData(worldId);
}

WorldData* PlayerLevelManager::GetWorldData(int worldIndex) const {
    return _player.WorldManager().GetWorldData(worldIndex);
}

const WorldConfig* PlayerLevelManager::GetWorldConfig(const std::string& worldId) const {
    return _player.WorldManager().GetWorldConfig(worldId);
}

std::vector<const LevelConfig*> PlayerLevelManager::GetLevelConfigs(const std::string& worldId) const {
    return _player.Configs().Levels.GetConfigs(worldId);
}

}  // namespace pelrook
