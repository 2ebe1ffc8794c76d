// Holds a profile together as a whole, where its reader can only look at one value at a time: every world of the
// tables has one record, each hero stands in one world at most, and the world played last has a hero, so that it can
// be played. What the tables tell is mended from them; what they cannot tell starts afresh.
#pragma once

#include <string>
#include <vector>

namespace pelrook {

class GameConfigs;
struct PlayerProfile;

// Returns what started afresh, one text each. A new player's profile has nothing to start afresh.
std::vector<std::string> CheckProfile(PlayerProfile& profile, const GameConfigs& configs);

}  // namespace pelrook
