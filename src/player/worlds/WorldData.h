// One world: its table row and the player's saved progress in it.
#pragma once

#include "data/LevelData.h"
#include "engine/core/Ref.h"
#include "player/profile/PlayerProfile.h"

namespace pelrook {

class WorldData : public Tracked, public LevelWorld {
public:
    const WorldConfig& Config;
    WorldProfile& Profile;
    bool IsUnlocked = false;

    // The first world has no previous one.
    WorldData(const WorldConfig& config, WorldProfile& profile, const LevelConfigs& levels, const WorldData* previous)
        : Config(config), Profile(profile), _levels(levels), _previous(previous) {}

    const WorldConfig& GetWorldConfig() const override { return Config; }

    int GetLevelCount() const { return static_cast<int>(_levels.GetConfigs(Config.Id).size()); }
    bool IsLastLevel(int levelIndex) const { return levelIndex + 1 == GetLevelCount(); }

    // Empty when there is no such stage.
    std::string GetLevelId(int levelIndex) const {
        const LevelConfig* level = _levels.GetConfigByIndex(Config.Id, levelIndex);
        return level ? level->Id : "";
    }

    void IncreasePlayCount(const std::string& levelId) override { Increase(Profile.PlayCountByLevel[levelId]); }
    int GetLevelPlayCount(const std::string& levelId) const override {
        return Profile.PlayCountByLevel.ValueOr(levelId, 0);
    }

    bool IsReadyToUnlock() const { return !_previous || _previous->Profile.Completed; }

private:
    const LevelConfigs& _levels;
    const WorldData* _previous;
};

}  // namespace pelrook
