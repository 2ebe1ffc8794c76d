/*
 * Builds the table of worlds in its constructor, where the order of the add calls decides each
 * Index and so which world follows which. The lookups then step through that order by index.
 */
#include "data/WorldConfigs.h"

namespace pelrook {

WorldConfigs::WorldConfigs() : Configs(ConfigType::World) {
    const auto add = [this](const char* id, const char* title, WorldProperty property = WorldProperty::None) {
        WorldConfig& world = AddNew(id);
        world.Title = title;
        // The new row is already counted, so "w00" gets 1 - 1 = 0 and "w04" gets 4.
        world.Index = GetConfigCount() - 1;
        world.Property = property;
    };
    add("w00", "Enchanted Woods");
    add("w01", "Cutie Dungeon");
    add("w02", "Sweet Swamp");
    add("w03", "Snowy Mountain");
    add("w04", "Bubble Sea", WorldProperty::Underwater);
    Find("w00")->Lessons = {{0, TutorialType::InGameQuests},
                            {1, TutorialType::InGameTrap},
                            {3, TutorialType::InGameStun},
                            {9, TutorialType::InGameBoss}};
    Find("w01")->Lessons = {{1, TutorialType::InGameDoubleWeapon}};
    // Has to come after the last add, since it marks whichever row is at the back.
    Find(GetConfigs().back()->Id)->IsLastWorld = true;
}

const WorldConfig& WorldConfigs::GetConfigByIndex(int index) const {
    return index >= 0 && index < GetConfigCount() ? *GetConfigs()[index] : WorldConfig::Invalid();
}

// After "w04" the index asked for is 5, which is out of range and gives the invalid row, as an
// unknown id does.
const WorldConfig& WorldConfigs::GetNextWorld(std::string_view worldId) const {
    const WorldConfig* world = Get(worldId);
    return world ? GetConfigByIndex(world->Index + 1) : WorldConfig::Invalid();
}

}  // namespace pelrook
