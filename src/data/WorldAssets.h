// What each page of the map brings into its fights beyond the common effects: the monsters that live there and the
// effects that only they and the world's own rules use. It is read before a level starts, so that their first
// showing does not stall the fight.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pelrook {

struct WorldAssets {
    std::string_view WorldId;
    std::vector<std::string> Monsters;
    std::vector<std::string> Effects;

    // The effects that every fight shows.
    static const std::vector<std::string>& Common();

    // Null for a page that has no record.
    static const WorldAssets* Of(std::string_view worldId);
};

}  // namespace pelrook
