// Turns the choice on the world map into a stage to play.
#pragma once

#include "data/LevelData.h"
#include "player/quests/Quest.h"
#include "player/worlds/WorldData.h"

namespace pelrook {

class PlayerLevelManager : public Tracked {
public:
    explicit PlayerLevelManager(Player& player) : _player(player) {}

    // A new play with new quests at every call. Null, with a warning, when there is no such stage.
    std::shared_ptr<LevelData> GetLevelByIndex(WorldData& world, int levelIndex) const;

    // The selected stage of the selected world.
    std::shared_ptr<LevelData> GetCurrentLevel() const;

    WorldData* GetWorldData(const std::string& worldId) const;
    WorldData* GetWorldData(int worldIndex) const;
    const WorldConfig* GetWorldConfig(const std::string& worldId) const;
    std::vector<const LevelConfig*> GetLevelConfigs(const std::string& worldId) const;

private:
    Player& _player;
};

}  // namespace pelrook
