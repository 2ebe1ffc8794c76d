// The worlds, in the order they are played.
#pragma once

#include <vector>

#include "common/config/Configs.h"
#include "data/Enums.h"

namespace pelrook {

PELROOK_ENUM(WorldProperty, None, Underwater);

// A stage of the world that teaches, the first time it is played, what the tutorial shows.
struct WorldLesson {
    int LevelIndex = 0;
    TutorialType Type = TutorialType::None;
};

struct WorldConfig : ComparableConfig<WorldConfig> {
    std::string Title;
    int Index = 0;
    WorldProperty Property = WorldProperty::None;
    bool IsLastWorld = false;
    bool IsSpecialWorld = false;
    bool IsTutorial = false;
    std::vector<WorldLesson> Lessons;

    std::string TitleWithIndex() const { return "World " + std::to_string(Index + 1); }
    bool IsUnderwater() const { return Property == WorldProperty::Underwater; }
};

class WorldConfigs : public Configs<WorldConfig> {
public:
    static constexpr const char* DefaultWorldId = "w00";

    // A page of the map that has no row here.
    static constexpr const char* WorldIdVillage = "worldVillage";

    WorldConfigs();

    // These give the invalid row when there is no such world.
    const WorldConfig& GetConfigByIndex(int index) const;
    const WorldConfig& GetNextWorld(std::string_view worldId) const;
};

}  // namespace pelrook
