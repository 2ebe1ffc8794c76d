/*
 * Holds the lists and maps that the header can only declare, and reads the store link from the
 * settings. The containers are built during static initialisation, so another file's static
 * initialisers must not rely on them.
 */
#include "data/GameConstant.h"

#include "engine/platform/Settings.h"

namespace pelrook::GameConstant {

// Keys run from 2 to 10 with no gap. A larger combo has no entry, so a lookup has to limit the
// size first or handle a miss.
const std::map<int, int> CombosRubyDrop = {{2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {7, 3}, {8, 4}, {9, 4}, {10, 5}};
const std::map<int, int> CombosKTDrop = {{2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 5}, {7, 5}, {8, 10}, {9, 10}, {10, 20}};

const std::vector<std::string> ComboNames = {
    "OK!",        "Not Bad!", "Nice!",    "Good!",   "Great!",      "Cool!",         "Olé!",
    "Super!",     "Yay!",     "Extra!",   "Yeah!",   "Wow!",        "Yippee!",       "Whoa!",
    "Excellent!", "Crazy!",   "Amazing!", "Unreal!", "Incredible!", "Unbelievable!",
};

// Sixteen entries, as many as KTChestCost: by position the fourth, chestMedium1, lines up with 50
// and the last, chestBig, with 300.
const std::vector<std::string> KTChestTimeline = {
    "chestSmall1", "chestSmall1",  "chestSmall1", "chestMedium1", "chestSmall2", "chestSmall2",
    "chestSmall2", "chestMedium2", "chestSmall3", "chestSmall3",  "chestSmall3", "chestMedium3",
    "chestSmall4", "chestSmall4",  "chestSmall4", "chestBig",
};
const std::vector<int> KTChestCost = {5, 10, 15, 50, 40, 50, 60, 100, 70, 80, 90, 150, 100, 110, 120, 300};
const std::vector<int> KTVictoryRewards = {5, 10, 15, 20, 25, 30, 35, 40, 45, 50};

const std::vector<std::string> GameTips = {
    "You can bring and use 3 different weapons in fights",
    "There are 3 weapon types: Short, Medium and Long range",
    "Hit 2 monsters or more to trigger combos",
    "Each combo boosts damage dealt to monsters",
    "Most bosses need to be hit with combos",
    "Bigger combos mean better loot drop",
    "Swipe left/right to change worlds",
    "You misclick weapon buttons? Disable them in the settings",
};

std::string StoreURL_Android() {
    return Settings::GetString("Links.Store");
}

}  // namespace pelrook::GameConstant
